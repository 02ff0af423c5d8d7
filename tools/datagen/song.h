// A piece of music as note data: tracks of notes on General MIDI channels, one tempo, and
// the helpers the pieces are written with.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

constexpr int kTicksPerQuarter = 480;
constexpr int kStep = kTicksPerQuarter / 4;  // a sixteenth: one step of every pattern
constexpr int kBar = 16 * kStep;             // every piece is in 4/4
constexpr int kDrumChannel = 9;

struct Note {
  int tick;
  int length;
  int key;
  int velocity;
};

struct Track {
  std::string name;
  int channel = 0;
  int program = 0;  // General MIDI program, 0-based
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
  std::vector<Note> notes;
};

struct Song {
  std::string name;
  double bpm = 120.0;
  int lengthTicks = 0;  // where the piece ends, and where a looped piece starts again
  bool looped = true;
  std::deque<Track> tracks;  // a deque: AddTrack's references stay valid
};

// One MIDI channel event at a tick, as written to the file and fed to the synthesiser.
struct MidiEvent {
  int tick;
  int track;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  uint8_t status;
  uint8_t data1;
  uint8_t data2;
};

// Every channel event of the song, sorted by tick (stable within a tick).
std::vector<MidiEvent> SongEvents(const Song& song);

// ---- Writing pieces ----

Track& AddTrack(Song& song, const std::string& name, int channel, int program, int volume,
                int pan, int reverb, int chorus = 0);

// A line of notes from tick on; returns the tick after it. Tokens, separated by blanks:
//   C5:4   a note (letter, optional # or b, octave) lasting 4 steps; the length sticks,
//          so "C5:2 D5 E5" are three eighths
//   C4+E4+G4:8   notes struck together
//   r:4    a rest;   ^C5 an accented note;   C5_ a note held to its full length
//   |      a bar line: checked to fall on a bar (reports a miscount on stderr)
// Notes on the beat are played a little harder than those between, as a player would.
int Line(Track& track, int tick, const char* text, int velocity = 96, double gate = 0.85);

// A chord for a stretch of steps: the root's pitch class, the chord tones as semitones above
// the root, the bass pitch class (the root, or the note after a slash).
struct Chord {
  int root = 0;
  std::vector<int> tones;
  int bass = 0;
  int steps = 16;
};
// "Am F C/E G7:8 Dsus4:8": each chord lasts a bar unless given a length in steps.
std::vector<Chord> Chords(const char* text);
int ChordSteps(const std::vector<Chord>& chords);

// Bass over chords, the pattern cycled per bar from the bar's start. Pattern characters per
// step: r root (the slash bass), o root an octave up, f fifth, t third, s the chord's fourth
// tone (or the octave), a a semitone below the next chord's root; upper case accents the
// note; - holds, . rests. base is the lowest key the bass's roots take.
void Bass(Track& track, int tick, const std::vector<Chord>& chords, const char* pattern,
          int base, int velocity = 96);
// Broken chords: digits index the chord tones stacked upward from base (0 the lowest),
// - hold, . rest.
void Arpeggio(Track& track, int tick, const std::vector<Chord>& chords, const char* pattern,
              int base, int velocity = 80);
// Held chords, voiced within the octave from low up, restruck by the pattern
// (x strike, - hold, . rest; default one strike per chord).
void Pad(Track& track, int tick, const std::vector<Chord>& chords, int low, int velocity = 70,
         const char* pattern = nullptr);

// Power chords (root, fifth and octave, the root the lowest key at or above low), struck by
// the pattern as in Pad.
void PowerChords(Track& track, int tick, const std::vector<Chord>& chords, int low, int velocity,
                 const char* pattern);

// Drums: each line is a key and a pattern of steps (X 124, x 100, o 72, g 44, . rest),
// cycled over the given number of bars.
struct DrumLine {
  int key;
  const char* pattern;
};
void Drums(Track& track, int tick, int bars, const std::vector<DrumLine>& lines);

// Drums for a section of bars from `bar` on: the groove over every bar but the last, the
// fill over the last, a crash on the first beat when asked.
void DrumSection(Track& track, int bar, int bars, const std::vector<DrumLine>& groove,
                 const std::vector<DrumLine>& fill, bool crash);

// General MIDI drum keys.
enum DrumKey {
  kKick = 36, kRim = 37, kSnare = 38, kClap = 39, kSnare2 = 40, kTomLow = 41, kHatClosed = 42,
  kTomMidLow = 45, kHatPedal = 44, kHatOpen = 46, kTomMid = 47, kTomHigh = 50, kCrash = 49,
  kRide = 51, kRideBell = 53, kTambourine = 54, kSplash = 55, kCowbell = 56, kCrash2 = 57,
  kShaker = 70, kTriangle = 81
};

// Copies the notes of [from, from + length) of a track to start at tick `to`, moved by
// `transpose` semitones.
void CopyNotes(Track& track, int from, int length, int to, int transpose = 0);

// The finished pieces.
Song MakeStage1Song();
Song MakeStage2Song();
Song MakeStage3Song();
Song MakeBossSong();
Song MakeGameOverSong();
Song MakeScoreAttackSong();
Song MakeDadadaSong();
