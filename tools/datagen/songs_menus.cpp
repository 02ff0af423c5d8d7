// The name-entry piece (bright and calm) and dadada, the first idea, kept as a MIDI file.
#include "tools/datagen/song.h"

// Lays out four sections over shared chord lists; the A list and its melody return at bar 20 with
// the tune moved from flute to vibraphone.
Song MakeScoreAttackSong() {
  Song song;
  song.name = "Score Attack";
  song.bpm = 104;
  const int bars = 28;
  song.lengthTicks = bars * kBar;

  // Sections: intro 0-3, A 4-11, B 12-19, A' 20-27.
  const auto intro = Chords("G6 A G6 A7sus4");
  // In A/C# the bass plays C# while the pads still build an A triad, giving a bass line that steps
  // down from D to B.
  const auto a = Chords("D A/C# Bm G D A G A");
  const auto b = Chords("G A F#m Bm G A D A");
  const std::vector<std::pair<int, const std::vector<Chord>*>> sections = {
      {0, &intro}, {4, &a}, {12, &b}, {20, &a}};

  const char* melodyA =
      "| F#5:4 A5:4 D6:6 C#6:2 | E6:6 C#6:2 A5:8 | D6:4 C#6:2 B5:2 F#5:8 | G5:4 A5:2 B5:2 D6:4 B5:4 "
      "| A5:6 F#5:2 D5:8 | E5:4 F#5:2 G5:2 A5:4 C#6:4 | B5:4 A5:2 G5:2 D5:4 G5:4 | A5:12 r:4 |";
  Track& flute = AddTrack(song, "Flute", 0, 73, 92, 70, 60);
  Line(flute, 4 * kBar, melodyA, 88, 0.92);
  Line(flute, 12 * kBar,
       "| B5:6 D6:2 B5:4 G5:4 | C#6:6 E6:2 C#6:4 A5:4 | A5:4 F#5:4 C#6:4 A5:4 | D6:6 C#6:2 B5:8 "
       "| G5:4 B5:4 D6:4 G6:4 | F#6:6 E6:2 C#6:4 A5:4 | D6:8 F#5:4 A5:4 | E6:8 C#6:4 A5:4 |",
       86, 0.92);
  Track& vibes = AddTrack(song, "Vibraphone", 1, 11, 110, 50, 65);
  Line(vibes, 20 * kBar, melodyA, 84, 0.95);
  // Written after the later bars of the same track, which is fine because events are sorted by
  // tick.
  Line(vibes, 0, "| B5:4 A5:4 G5:8 | E5:4 C#5:4 A4:8 | B5:4 A5:4 D6:8 | E5:8 D5:8 |", 70, 0.95);

  Track& piano = AddTrack(song, "Electric Piano", 2, 4, 78, 40, 55, 30);
  Track& pad = AddTrack(song, "Pad", 3, 89, 62, 90, 70);
  Track& bass = AddTrack(song, "Bass", 4, 33, 85, 64, 20);
  Track& drums = AddTrack(song, "Drums", kDrumChannel, 0, 84, 64, 45);
  for (const auto& [bar, chords] : sections) {
    const int tick = bar * kBar;
    // Strikes at steps 0, 6 and 10, each held until the next, so the last rings to the end of the
    // bar.
    Pad(piano, tick, *chords, 57, 62, "x-----x---x-----");
    Pad(pad, tick, *chords, 50, 50);
    // The intro moves in half bars with a fifth at step 14; the other sections use a busier
    // pattern.
    Bass(bass, tick, *chords, bar == 0 ? "R-------R-----f-" : "R-----r-R---f-r-", 24, 86);
  }
  const std::vector<DrumLine> groove = {
      {kKick, "x.......x.x....."}, {kRim, "....x.......x..."}, {kHatClosed, "x.o.x.o.x.o.x.o."},
      {kShaker, "oggoggoggoggoggo"}};
  Drums(drums, 0, 4, {{kShaker, "oggoggoggoggoggo"}, {kKick, "x.......x......."}});
  // The crash is left out at bar 4, so the first melody enters softly, and marks bars 12 and 20.
  for (int bar : {4, 12, 20})
    DrumSection(drums, bar, 8, groove,
                {{kKick, "x.......x......."}, {kRim, "....x.......x.xx"}, {kHatClosed, "x.o.x.o.x.o.x..."}},
                bar != 4);
  return song;
}

// Sixteen chords, one to a bar, under a sixteen-bar tune that plays once.
Song MakeDadadaSong() {
  Song song;
  song.name = "dadada";
  song.bpm = 120;
  song.looped = false;
  const int bars = 16;
  song.lengthTicks = bars * kBar;

  const auto chords = Chords("C F G C C F G G Am F G C F G C C");
  Track& piano = AddTrack(song, "Piano", 0, 0, 115, 64, 40);
  // A gate of 0.8 separates the repeated notes that open most bars; a 4-step note sounds for 3.2
  // steps.
  Line(piano, 0,
       "| E5:2 E5:2 E5:4 D5:4 C5:4 | F5:2 F5:2 F5:4 C5:4 A4:4 | D5:2 D5:2 D5:4 G5:4 B4:4 | C5:12 r:4 "
       "| E5:2 E5:2 E5:4 G5:4 E5:4 | A5:2 A5:2 A5:4 G5:4 F5:4 | G5:2 G5:2 G5:4 F5:4 D5:4 | B4:12 r:4 "
       "| C6:2 C6:2 C6:4 B5:4 A5:4 | A5:2 A5:2 A5:4 G5:4 F5:4 | G5:2 G5:2 G5:4 A5:4 B5:4 | C6:12 r:4 "
       "| A5:2 A5:2 A5:4 F5:4 C5:4 | B5:2 B5:2 B5:4 G5:4 D5:4 | E5:2 E5:2 E5:4 D5:2 E5:2 G5:4 "
       "| C5:12 r:4 |",
       92, 0.8);
  Pad(piano, 0, chords, 52, 60, "x---x---x---x---");
  Track& bass = AddTrack(song, "Bass", 1, 32, 81, 64, 20);
  // Root and fifth alternate every two beats' half, on each beat: C with base 36 gives 36 and 43.
  Bass(bass, 0, chords, "R---f---R---f---", 36, 90);
  Track& drums = AddTrack(song, "Drums", kDrumChannel, 0, 96, 64, 30);
  // The groove stops a bar early so that the final bar has just one kick and crash.
  Drums(drums, 0, bars - 1,
        {{kKick, "x.......x......."}, {kSnare, "....x.......x..."}, {kHatClosed, "x.x.x.x.x.x.x.x."}});
  Drums(drums, (bars - 1) * kBar, 1, {{kKick, "x..............."}, {kCrash, "x..............."}});
  return song;
}
