// The boss fight (urgent) and the game over (short and sad).
#include "tools/datagen/song.h"

// Builds the piece section by section: each chord list has to fill the bars up to the next
// section's start, since the writers do not look beyond their own list.
Song MakeBossSong() {
  Song song;
  song.name = "Boss";
  song.bpm = 172;
  const int bars = 44;
  song.lengthTicks = bars * kBar;

  // Sections: intro 0-3, A 4-11, A' 12-19, B 20-27, C 28-35, outro 36-43.
  const auto intro = Chords("Am Am Bb E");
  const auto a = Chords("Am Bb Am Bb F G E E");
  const auto b = Chords("Dm E Am F Dm E F E");
  const auto c = Chords("Am G F E Am G F E");
  const auto outro = Chords("Am Bb Am Bb Am Bb E7 E7");
  // Pairs a start bar with a pointer to a chord list, so both A sections share one list. The lists
  // must stay alive until the loop below is done.
  const std::vector<std::pair<int, const std::vector<Chord>*>> sections = {
      {0, &intro}, {4, &a}, {12, &a}, {20, &b}, {28, &c}, {36, &outro}};

  // Six bars with no closing bar line; each of the two endings brings its own and adds two bars,
  // making eight.
  const char* themeStart =
      "| A5:2 A5:2 E5:2 A5:2 C6:4 B5:2 A5:2 | Bb5:4 F5:2 Bb5:2 D6:4 C6:2 Bb5:2 "
      "| A5:2 A5:2 E5:2 A5:2 C6:2 D6:2 E6:4 | F6:4 E6:2 D6:2 Bb5:4 D6:4 "
      "| C6:6 A5:2 F5:4 A5:4 | B5:6 G5:2 D5:4 G5:4 ";
  Track& lead = AddTrack(song, "Lead", 0, 81, 90, 64, 40, 15);
  // The joined string is a temporary that lives until Line returns, so passing its c_str is valid.
  Line(lead, 4 * kBar, (std::string(themeStart) + "| G#5:4 B5:4 E6:4 D6:2 B5:2 | G#5:8 r:4 E5:2 G#5:2 |").c_str());
  Line(lead, 12 * kBar,
       (std::string(themeStart) + "| E6:2 D6:2 B5:2 G#5:2 E5:2 G#5:2 B5:2 D6:2 | E6:8 r:8 |").c_str());
  Track& brass = AddTrack(song, "Brass", 1, 61, 115, 44, 50);
  Line(brass, 20 * kBar,
       "| F5:8 E5:4 D5:4 | E5:8 G#5:4 B5:4 | C6:8 B5:4 A5:4 | A5:8 C6:4 F6:4 "
       "| F6:6 E6:2 D6:4 A5:4 | B5:6 C6:2 D6:4 G#5:4 | A5:4 C6:4 F6:4 D6:4 | E6:16 |",
       96, 0.95);
  // Short stabs of two steps at steps 0, 6 and 12. The outro adds one at step 15 that pushes into
  // the next bar.
  Pad(brass, 0, intro, 52, 90, "X-....X-....X-..");
  Pad(brass, 36 * kBar, outro, 52, 90, "X-....X-....X-.x");
  // The C section: the lead runs broken chords while strings hold the line.
  Arpeggio(lead, 28 * kBar, c, "4320432043204321", 69, 92);
  Track& strings = AddTrack(song, "Strings", 2, 48, 64, 84, 60);
  Line(strings, 28 * kBar,
       "| E5:8 A5:8 | D5:8 G5:8 | C5:8 F5:8 | B4:8 G#5:8 | E5:8 A5:8 | B5:8 G5:8 | A5:8 C6:8 | B5:16 |",
       88, 0.98);
  Pad(strings, 4 * kBar, a, 57, 56);
  Pad(strings, 12 * kBar, a, 57, 56);

  Track& guitar = AddTrack(song, "Guitar", 3, 30, 111, 24, 25);
  Track& bass = AddTrack(song, "Bass", 4, 38, 106, 64, 10);
  Track& drums = AddTrack(song, "Drums", kDrumChannel, 0, 110, 64, 35);
  for (const auto& [bar, chords] : sections) {
    // Running sixteenths with the capitals on the beats; beats two and four jump an octave, from
    // 33 to 45 over Am.
    Bass(bass, bar * kBar, *chords, "RrrrOrrrRrrrOrrr", 28, 90);
    // Power chords (root and fifth): chugging eighths, with a push at the end of the bar
    // except under the B section's long brass line.
    PowerChords(guitar, bar * kBar, *chords, 40, 80,
                bar == 20 ? "x.x.x.x.x.x.x.x." : "x.x.x.x.x.xxx.x.");
  }
  const std::vector<DrumLine> groove = {
      {kKick, "x.x...x.x.x...x."}, {kSnare, "....X.......X..."}, {kHatClosed, "xxxxxxxxxxxxxxxx"}};
  const std::vector<DrumLine> fill = {
      {kKick, "x.x...x.x......."}, {kSnare, "....X...xoxoXxXX"}, {kHatClosed, "xxxxxxxx........"}};
  Drums(drums, 0, 3, {{kKick, "x...x...x...x..."}, {kSnare, "X.....X.....X..."}, {kHatClosed, "x.x.x.x.x.x.x.x."}});
  Drums(drums, 3 * kBar, 1, {{kKick, "x...x...x...x..."}, {kSnare, "xoxoxoxoxxxxXXXX"}});
  // Each section gets seven bars of groove and one of fill, with a crash on its first step.
  for (int bar : {4, 12, 20, 28}) DrumSection(drums, bar, 8, groove, fill, true);
  DrumSection(drums, 36, 8,
              {{kKick, "x.x.x.x.x.x.x.x."}, {kSnare, "....X.......X..."}, {kHatOpen, "..x...x...x...x."}},
              {{kKick, "x.x.x.x.x.x.x.x."}, {kSnare, "xoxoxoxoXXXXXXXX"}, {kTomLow, "x...x...x...x..."}},
              true);
  return song;
}

// Plays once, without looping. The third bar is split between two chords of 8 steps each.
Song MakeGameOverSong() {
  Song song;
  song.name = "Game Over";
  song.bpm = 66;
  song.looped = false;
  song.lengthTicks = 4 * kBar;

  const auto chords = Chords("Am F Dm:8 E:8 Am");
  Track& piano = AddTrack(song, "Piano", 0, 0, 127, 70, 70);
  Line(piano, 0,
       "| E5:6 D5:2 C5:4 A4:4 | A4:6 C5:2 F5:6 E5:2 | D5:4 F5:4 E5:4 G#4:4 | A4:16_ |", 104, 0.98);
  // These chords stop after three bars, leaving the last bar to the held chord written next.
  Arpeggio(piano, 0, Chords("Am F Dm:8 E:8"), "0-1-2-3-2-1-2-1-", 45, 70);
  Line(piano, 3 * kBar, "A2+E3+A3+C4:16_", 56);
  Track& strings = AddTrack(song, "Strings", 1, 48, 51, 50, 80);
  Pad(strings, 0, chords, 52, 48);
  Track& bass = AddTrack(song, "Bass", 2, 32, 84, 64, 40);
  // Striking again at step 8 lets the bass catch the change from Dm to E in the middle of the bar.
  Bass(bass, 0, chords, "R-------R-------", 24, 70);
  return song;
}
