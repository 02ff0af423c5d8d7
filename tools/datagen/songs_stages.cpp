// The stage pieces: stage 1 (driving, adventurous), stage 2 (tenser), and stage 3, written
// for a third stage and kept for the music test.
#include "tools/datagen/song.h"

namespace {

// One character per sixteenth, sixteen to a bar. These vectors are built during static
// initialisation, so songs that use them must not be made from another file's static initialisers.
const std::vector<DrumLine> kRockGroove = {
    {kKick, "x.....x.x.....x."}, {kSnare, "....x.......x..."}, {kHatClosed, "x.o.x.o.x.o.x.oo"}};
// Replaces the last bar of a section, so it repeats the start of the groove before breaking off:
// the hi-hat ends at step 8, where the high tom takes over, and the snare runs from step 10 into a
// loud final hit.
const std::vector<DrumLine> kRockFill = {
    {kKick, "x.....x........."}, {kSnare, "....x.....xoxoxX"}, {kHatClosed, "x.o.x.o.x......."},
    {kTomHigh, "........xo......"}, {kTomMid, "..........x....."}};

}  // namespace

// Writes the melodic parts by hand at fixed bars, then lets one loop lay bass, guitar and arpeggio
// under the sections. Moving a section means changing its start in the table and also the bar
// numbers in the Line, Pad and DrumSection calls.
Song MakeStage1Song() {
  Song song;
  song.name = "Stage 1";
  song.bpm = 152;
  const int bars = 40;
  song.lengthTicks = bars * kBar;

  // Sections: intro 0-3, A 4-11, A' 12-19, B 20-27, C 28-35, turnaround 36-39.
  const auto intro = Chords("Em Em C D");
  // Both A lists open with the same four chords and then part, just as the two melodies share
  // their first three bars.
  const auto a1 = Chords("Em C D Em Em C D B7");
  const auto a2 = Chords("Em C D Em C Am B7 B7");
  const auto b = Chords("C D Bm Em Am D G B7");
  const auto c = Chords("C D G Em C D B7 B7");
  const auto turn = Chords("Em C D B7");
  // Each start bar must equal the previous start plus the length of the previous list, or the
  // accompaniment would overlap or leave a gap. Bars 20 and 36 are also tested by number in the
  // loop below.
  const std::vector<std::pair<int, const std::vector<Chord>*>> sections = {
      {0, &intro}, {4, &a1}, {12, &a2}, {20, &b}, {28, &c}, {36, &turn}};

  Track& lead = AddTrack(song, "Lead", 0, 81, 92, 64, 50, 20);
  Line(lead, 4 * kBar,
       "| E5:4 B4:2 E5:2 F#5:2 G5:4 F#5:2 | E5:6 D5:2 C5:4 B4:2 C5:2 "
       "| D5:4 A4:2 D5:2 E5:2 F#5:4 A5:2 | G5:8 F#5:2 E5:2 D5:4 "
       "| E5:4 B4:2 E5:2 F#5:2 G5:4 A5:2 | C6:6 B5:2 G5:4 E5:4 "
       "| F#5:4 E5:2 F#5:2 A5:4 G5:2 F#5:2 | D#5:8 F#5:4 B5:4 |");
  // Starts like the first verse but turns upward in its fourth bar, to B5 where the first time has
  // G5.
  Line(lead, 12 * kBar,
       "| E5:4 B4:2 E5:2 F#5:2 G5:4 F#5:2 | E5:6 D5:2 C5:4 B4:2 C5:2 "
       "| D5:4 A4:2 D5:2 E5:2 F#5:4 A5:2 | B5:8 A5:2 G5:2 F#5:2 G5:2 "
       "| E6:6 D6:2 C6:4 B5:2 A5:2 | C6:4 B5:2 A5:2 E5:4 A5:4 "
       "| B5:8 A5:2 F#5:2 D#5:4 | F#5:12 r:4 |");
  // Opens with a two-step rest, so the tune enters off the beat. The lead ends with this section
  // and is silent in the turnaround.
  Line(lead, 28 * kBar,
       "| r:2 E5:2 G5:2 C6:4 B5:2 C6:2 D6:2 | E6:4 D6:2 C6:2 D6:4 A5:4 "
       "| B5:2 D6:2 G6:4 F#6:2 E6:2 D6:4 | E6:8 B5:4 G5:4 "
       "| r:2 E5:2 G5:2 C6:4 B5:2 C6:2 D6:2 | E6:4 F#6:2 G6:2 A6:4 F#6:4 "
       "| A6:4 F#6:4 D#6:4 B5:4 | F#6:8 D#6:4 B5:4 |");

  // The bridge sings on strings and brass while the lead rests.
  Track& strings = AddTrack(song, "Strings", 1, 48, 67, 40, 70);
  Line(strings, 20 * kBar,
       "| G5:6 E5:2 G5:8 | A5:6 F#5:2 A5:8 | B5:4 A5:4 F#5:4 D5:4 | E5:8 G5:4 B5:4 "
       "| C6:6 B5:2 A5:8 | D6:6 C6:2 A5:4 F#5:4 | G5:4 B5:4 D6:4 B5:4 | B5:4 A5:4 F#5:4 D#5:4 |",
       90, 0.98);
  Pad(strings, 12 * kBar, a2, 55, 46);  // a lift under the second verse
  // Louder than the pad under the second verse, 60 against 46, to carry the fuller section. With
  // low 55 an Em sounds as 55, 59 and 64, so the root is on top.
  Pad(strings, 28 * kBar, c, 55, 60);
  Track& brass = AddTrack(song, "Brass", 2, 61, 122, 88, 55);
  // Strikes at steps 0, 6 and 12, a long-long-short rhythm that keeps going under the sustained
  // strings.
  Pad(brass, 20 * kBar, b, 52, 64, "x-----x-----x---");

  Track& guitar = AddTrack(song, "Guitar", 3, 30, 87, 84, 30);
  Track& bass = AddTrack(song, "Bass", 4, 38, 98, 64, 10);
  Track& arp = AddTrack(song, "Arpeggio", 5, 80, 87, 30, 45, 30);
  Track& drums = AddTrack(song, "Drums", kDrumChannel, 0, 108, 64, 35);
  for (const auto& [bar, chords] : sections) {
    const int tick = bar * kBar;
    // The bridge gets a thinner line with longer notes on beats one and three; the other sections
    // keep to eighths.
    Bass(bass, tick, *chords, bar == 20 ? "R---r-r-R---r-o-" : "R-r-r-o-r-r-o-r-", 28, 92);
    // Silent in the bridge. Elsewhere the dots at steps 6 and 14 cut the chord before a
    // single-step push at 7 and 15.
    if (bar != 20) PowerChords(guitar, tick, *chords, 40, 82, "x-x-x-.xx-x-x-.x");
    // The intro and turnaround run in sixteenths, while the rest has eighths with a one-step rest
    // after each note. Over Em from 64, 0.2.1.3. gives 64, 71, 67, 76.
    Arpeggio(arp, tick, *chords, bar == 0 || bar == 36 ? "0123012301230123" : "0.2.1.3.2.1.3.2.", 64,
             70);
  }
  // Intro: drums build in; the turnaround leads back into it with a fill.
  Drums(drums, 0, 2, {{kKick, "x...x...x...x..."}, {kHatClosed, "..x...x...x...x."}});
  // Just one bar of groove and one of fill. No crash here, which saves it for the melody's entry
  // at bar 4.
  DrumSection(drums, 2, 2, kRockGroove, kRockFill, false);
  for (int bar : {4, 12, 20, 28}) DrumSection(drums, bar, 8, kRockGroove, kRockFill, true);
  // Three bars of groove, then a fill of its own that ends in a snare roll.
  DrumSection(drums, 36, 4, kRockGroove,
              {{kKick, "x.x.x.x.x.x.x.x."}, {kSnare, "..x...x...xxxxXX"}, {kTomMid, "....x.x........."}},
              true);
  return song;
}

// One melody serves both A sections, and one chord list with it; the tension comes from a pattern
// that barely changes under moving chords.
Song MakeStage2Song() {
  Song song;
  song.name = "Stage 2";
  song.bpm = 140;
  const int bars = 36;
  song.lengthTicks = bars * kBar;

  // Sections: intro 0-3, A 4-11, B 12-19, A' 20-27, build 28-35.
  const auto intro = Chords("Cm Cm Ab G");
  const auto a = Chords("Cm Ab Fm G Cm Ab Db G");
  const auto b = Chords("Ab Bb Gm Cm Ab Bb Db G");
  const auto build = Chords("Cm Db Cm Db Ab G Ab G7");
  const std::vector<std::pair<int, const std::vector<Chord>*>> sections = {
      {0, &intro}, {4, &a}, {12, &b}, {20, &a}, {28, &build}};

  // Many bars group their notes 3 + 3 + 2. The second note then falls on an odd step, where Line
  // plays it a little softer than the beat.
  const char* melodyA =
      "| C5:3 D5:3 Eb5:2 D5:4 C5:2 B4:2 | C5:8 Eb5:4 Ab5:4 | G5:3 F5:3 Eb5:2 F5:4 Ab5:2 C6:2 "
      "| B5:8 D6:4 B5:4 | C6:3 B5:3 G5:2 Ab5:4 G5:2 F5:2 | Eb5:6 F5:2 Eb5:4 C5:4 "
      "| F5:3 Ab5:3 Db6:2 Ab5:4 F5:2 Ab5:2 | G5:8 F5:2 Eb5:2 D5:2 B4:2 |";
  Track& lead = AddTrack(song, "Lead", 0, 80, 104, 60, 45, 25);
  Line(lead, 4 * kBar, melodyA);
  Line(lead, 12 * kBar,
       "| Eb5:4 C5:4 Eb5:4 Ab5:4 | F5:4 D5:4 F5:4 Bb5:4 | G5:6 Bb5:2 D6:8 | C6:6 Bb5:2 G5:8 "
       "| Ab5:3 G5:3 Eb5:2 C5:8 | D5:3 Eb5:3 F5:2 Bb5:8 | Ab5:4 F5:4 Db6:4 Bb5:4 | B5:12 r:4 |");
  Line(lead, 20 * kBar, melodyA);
  // The second A doubles the tune an octave down on strings.
  Track& strings = AddTrack(song, "Strings", 1, 48, 61, 36, 65);
  Line(strings, 20 * kBar, melodyA, 80, 0.97);
  // Has to run before the pad below is added, since it lowers whatever the track holds at this
  // point. It changes keys directly, past the clamp in AddNote; the lowest note of the tune, B4,
  // goes from 71 to 59, well inside the range.
  for (Note& n : strings.notes) n.key -= 12;
  Pad(strings, 12 * kBar, b, 53, 58);
  // The build: a brass figure that climbs against the ostinato.
  Track& brass = AddTrack(song, "Brass", 2, 61, 116, 92, 50);
  // The first four bars are short figures followed by rests, leaving room for the ostinato; the
  // last four fill the bar with quarter notes.
  Line(brass, 28 * kBar,
       "| G4:2 Ab4:2 G4:4 r:8 | Ab4:2 Bb4:2 Ab4:4 r:8 | G4:2 Ab4:2 G4:4 r:4 C5:4 "
       "| Db5:2 C5:2 Db5:4 r:4 F5:4 | Eb5:4 C5:4 Ab4:4 C5:4 | D5:4 B4:4 G4:4 B4:4 "
       "| C5:4 Eb5:4 Ab5:4 Eb5:4 | F5:4 D5:4 B4:4 G4:4 |",
       92);

  Track& ostinato = AddTrack(song, "Ostinato", 3, 81, 78, 84, 35, 15);
  Track& bass = AddTrack(song, "Bass", 4, 39, 87, 64, 10);
  Track& drums = AddTrack(song, "Drums", kDrumChannel, 0, 106, 64, 40);
  for (const auto& [bar, chords] : sections) {
    const int tick = bar * kBar;
    // Digits count from the lowest chord tone at or above 60, so the same pattern turns with the
    // harmony: Cm gives 60, 63, 67, but G gives 62, 67, 71, starting on its fifth.
    Arpeggio(ostinato, tick, *chords, "0120012001200121", 60, 66);
    // The a on the last step leads by a half step into the next chord. From Cm to Ab it plays 31,
    // just below the 32 that follows.
    Bass(bass, tick, *chords, bar == 28 ? "R-rrR-rrR-rrR-ra" : "R--rR--rR-r-R--a", 24, 96);
  }
  const std::vector<DrumLine> groove = {{kKick, "x..x..x...x..x.."},
                                        {kSnare2, "....x.......x..."},
                                        {kHatClosed, "xoxoxoxoxoxoxoxo"}};
  const std::vector<DrumLine> fill = {{kKick, "x..x..x...x....."},
                                      {kSnare2, "....x.......xoxX"},
                                      {kHatClosed, "xoxoxoxoxoxo...."},
                                      {kTomLow, "..........x.x..."}};
  // Kick and hi-hat only, so the snare first arrives with the groove at bar 4.
  Drums(drums, 0, 4, {{kKick, "x..x..x...x..x.."}, {kHatClosed, "x.x.x.x.x.x.x.x."}});
  for (int bar : {4, 12, 20}) DrumSection(drums, bar, 8, groove, fill, true);
  // The build drives the kick in eighths and the hi-hat in sixteenths, and its last bar is a snare
  // roll that grows louder over the final beats.
  DrumSection(drums, 28, 8,
              {{kKick, "x.x.x.x.x.x.x.x."}, {kSnare2, "....x.......x..x"}, {kHatClosed, "xxxxxxxxxxxxxxxx"}},
              {{kKick, "x.x.x.x.x.x.x.x."}, {kSnare2, "xoxoxoxoxxxxXXXX"}}, true);
  return song;
}

// The chorus comes twice, first alone and then with a second voice on strings, which also carry
// the tune over the outro after the lead stops.
Song MakeStage3Song() {
  Song song;
  song.name = "Stage 3";
  song.bpm = 138;
  const int bars = 40;
  song.lengthTicks = bars * kBar;

  // Sections: intro 0-3, A 4-11, B 12-19, C 20-27, C' 28-35, outro 36-39.
  const auto four = Chords("Bm G D A");
  const auto a = Chords("Bm G D A Bm G Em F#");
  // The seventh bar is split into F#sus4 and F# of 8 steps each, which keeps the list at eight
  // bars.
  const auto b = Chords("G A D Bm G A F#sus4:8 F#:8 F#");
  const auto c = Chords("Bm G D A Bm G A A");
  const std::vector<std::pair<int, const std::vector<Chord>*>> sections = {
      {0, &four}, {4, &a}, {12, &b}, {20, &c}, {28, &c}, {36, &four}};

  // Seven bars that already end in a bar line, so each ending adds only the eighth bar and must
  // start straight with a note.
  const char* chorus =
      "| D6:6 C#6:2 B5:4 F#6:4 | E6:6 D6:2 B5:8 | A5:4 D6:4 F#6:4 E6:2 D6:2 | E6:12 C#6:4 "
      "| D6:6 C#6:2 B5:4 F#6:4 | G6:6 F#6:2 E6:4 D6:4 | C#6:4 D6:4 E6:4 A6:4 | ";
  Track& lead = AddTrack(song, "Lead", 0, 80, 94, 64, 55, 30);
  Line(lead, 4 * kBar,
       "| F#5:4 D5:2 F#5:2 B5:4 A5:2 F#5:2 | G5:6 F#5:2 E5:4 D5:4 | F#5:4 A5:4 D6:4 C#6:2 A5:2 "
       "| C#6:8 B5:2 A5:2 E5:4 | F#5:4 D5:2 F#5:2 B5:4 C#6:2 D6:2 | E6:6 D6:2 B5:4 G5:4 "
       "| G5:4 F#5:2 E5:2 B5:4 A5:2 G5:2 | A#5:8 C#6:4 F#5:4 |");
  Line(lead, 12 * kBar,
       "| B4:2 D5:2 G5:2 B5:6 A5:2 G5:2 | A5:2 C#6:2 E6:4 D6:2 C#6:2 A5:4 | F#5:6 E5:2 D5:4 F#5:4 "
       "| B5:8 A5:4 F#5:4 | G5:4 B5:4 D6:4 E6:2 D6:2 | C#6:4 E6:4 A6:4 G6:2 E6:2 "
       "| B5:8 A#5:8 | C#6:8 A#5:4 F#5:4 |");
  Line(lead, 20 * kBar, (std::string(chorus) + "A6:8 G6:2 F#6:2 E6:4 |").c_str());
  // The last A6 fills its whole bar because of the underscore, where the first chorus walks down
  // instead.
  Line(lead, 28 * kBar, (std::string(chorus) + "A6:16_ |").c_str());
  // A warm second voice: the chorus a sixth below on strings, then a counter-line to close.
  Track& strings = AddTrack(song, "Strings", 1, 49, 104, 40, 75);
  Pad(strings, 4 * kBar, a, 54, 52);
  Pad(strings, 12 * kBar, b, 54, 56);
  Line(strings, 28 * kBar,
       "| F#5:8 D5:8 | G5:8 B4:8 | F#5:8 A5:8 | C#5:8 E5:8 | F#5:8 D5:8 | B4:8 E5:8 | E5:8 A5:8 | C#6:16 |",
       84, 0.98);
  Line(strings, 36 * kBar, "| B4:4 C#5:4 D5:8 | D5:4 E5:4 B4:8 | A4:4 B4:4 F#5:8 | E5:16 |", 80, 0.98);
  Track& bells = AddTrack(song, "Bells", 2, 11, 101, 96, 60);
  Track& arp = AddTrack(song, "Arpeggio", 3, 46, 73, 28, 50);
  Track& bass = AddTrack(song, "Bass", 4, 33, 95, 64, 15);
  Track& drums = AddTrack(song, "Drums", kDrumChannel, 0, 100, 64, 45);
  for (const auto& [bar, chords] : sections) {
    const int tick = bar * kBar;
    // Over Bm the stack from 59 is 59, 62, 66, 71, 74, so the 4 leaps to 74 above the three lower
    // tones.
    Arpeggio(arp, tick, *chords, "0124210401242104", 59, 72);
    Bass(bass, tick, *chords, bar == 0 || bar == 36 ? "R-------r---f---" : "R--r--r-R--r-o-r", 24, 94);
    // Bells play only in the intro, the choruses and the outro, as one-step notes on the four
    // beats. Over Bm from 71 they sound 86, 83, 78 and 90.
    if (bar == 0 || bar == 36 || bar == 20 || bar == 28)
      Arpeggio(bells, tick, *chords, "4...3...2...5...", 71, 62);
  }
  const std::vector<DrumLine> groove = {
      {kKick, "x.....x...x....."}, {kSnare, "....x.......x..."}, {kHatClosed, "x.x.x.x.x.x.x.x."}};
  // The same kick and snare as the verse groove, with ride and tambourine in place of the hi-hat.
  const std::vector<DrumLine> chorusGroove = {
      {kKick, "x.....x...x....."}, {kSnare, "....x.......x..."}, {kRide, "x.o.x.o.x.o.x.o."},
      {kTambourine, "....x.......x..."}};
  const std::vector<DrumLine> fill = {
      {kKick, "x.....x........."}, {kSnare, "....x.....x.xoxX"}, {kTomHigh, "........x......."},
      {kTomMid, ".........x......"}, {kTomLow, "...........x...."}};
  Drums(drums, 0, 3, {{kKick, "x.......x......."}, {kRide, "x...x...x...x..."}});
  // The intro's last bar is written separately so that a snare pickup can lead into the crash at
  // bar 4. The outro uses the same two patterns, with the pickup as its fill.
  Drums(drums, 3 * kBar, 1, {{kKick, "x.......x......."}, {kSnare, "........x.x.xxxx"}});
  DrumSection(drums, 4, 8, groove, fill, true);
  DrumSection(drums, 12, 8, groove, fill, true);
  DrumSection(drums, 20, 8, chorusGroove, fill, true);
  DrumSection(drums, 28, 8, chorusGroove, fill, true);
  DrumSection(drums, 36, 4, {{kKick, "x.......x......."}, {kRide, "x...x...x...x..."}},
              {{kKick, "x.......x......."}, {kSnare, "........x.x.xxxx"}}, true);
  return song;
}
