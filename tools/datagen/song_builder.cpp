/*
 * Turns short text notations for melodies, chords, bass lines, arpeggios and drums into timed
 * notes, then flattens a song into one sorted list of MIDI events. A song function adds a track
 * and passes it to the writers, which append notes from a given tick; a progression parsed by
 * Chords can be shared by several of them. The chord-based writers look up the sounding chord step
 * by step and store notes through AddNote. Notes may be written in any order, because SongEvents
 * sorts at the end. Bad notes, bad chords and misplaced bar lines are reported on stderr and
 * parsing goes on.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "tools/datagen/song.h"

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Pitch class of a letter with its accidentals at text[pos]; moves pos past them.
int ParsePitchClass(const std::string& text, size_t& pos) {
  static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
  // Reading text[pos] at the end of the string gives a null character, so a missing letter also
  // returns here, with pos unmoved.
  if (letter < 'A' || letter > 'G') return -1;
  int pc = kLetters[letter - 'A'];
  ++pos;
  while (pos < text.size() && (text[pos] == '#' || text[pos] == 'b')) {
    pc += text[pos] == '#' ? 1 : -1;
    ++pos;
  }
  // Accidentals can leave the octave: Cb gives 0 - 1 = -1, which wraps to 11, and B# gives 12,
  // which wraps to 0.
  return (pc + 12) % 12;
}

// Splits on whitespace, so no token is empty and callers can look at the first character without a
// length check.
std::vector<std::string> Tokens(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

// Drops notes with no length, which can arise when a caller trims a gap off a short span. Velocity
// stops at 1, not 0, because MIDI treats a note-on with velocity 0 as a note-off.
void AddNote(Track& track, int tick, int length, int key, int velocity) {
  if (length <= 0) return;
  track.notes.push_back({tick, length, Clamp(key, 0, 127), Clamp(velocity, 1, 127)});
}

// The chord sounding at a step, and the index of the next chord.
const Chord& ChordAt(const std::vector<Chord>& chords, int step, size_t* index) {
  // Walks the chords adding up their lengths. With lengths 16, 8 and 8, step 20 falls in the
  // second chord and index becomes 1, the position of the sounding chord itself. Steps past the
  // end stay on the last chord, so the list must not be empty.
  int start = 0;
  for (size_t i = 0; i < chords.size(); ++i) {
    if (step < start + chords[i].steps) {
      if (index) *index = i;
      return chords[i];
    }
    start += chords[i].steps;
  }
  if (index) *index = chords.size() - 1;
  return chords.back();
}

// The lowest key of a pitch class at or above base.
int KeyAtOrAbove(int pitchClass, int base) { return base + ((pitchClass - base) % 12 + 12) % 12; }

// Chord pitches stacked upward from base.
std::vector<int> StackedTones(const Chord& c, int base) {
  std::vector<int> keys;
  // Starts an octave low because root plus tone can pass 12, and the copy below may still be at or
  // above base.
  for (int octave = -1; octave < 8; ++octave) {
    for (int t : c.tones) {
      const int key = (base / 12) * 12 + c.root + t + 12 * octave;
      if (key >= base && key < 128) keys.push_back(key);
    }
  }
  // Octave by octave the keys come out of order once a tone exceeds 12: a ninth (14) is produced
  // before the next octave's root (12).
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace

// Appends a track and returns the stored element, so that writers fill the song's own track and
// not the local copy. Callers go on using earlier references after adding more tracks, which
// requires song.tracks to keep its elements in place as it grows.
Track& AddTrack(Song& song, const std::string& name, int channel, int program, int volume,
                int pan, int reverb, int chorus) {
  Track t;
  t.name = name;
  t.channel = channel;
  t.program = program;
  t.volume = volume;
  t.pan = pan;
  t.reverb = reverb;
  t.chorus = chorus;
  song.tracks.push_back(t);
  return song.tracks.back();
}

// Writes a melody and returns the tick after its last token. A token is an optional ^ for an
// accent, then r for a rest or notes joined by +, then an optional :length in steps and an
// optional _ for full length, as in A2+E3:16_.
int Line(Track& track, int tick, const char* text, int velocity, double gate) {
  // Lives outside the loop so that a length carries over to later tokens that give none; the first
  // default is 4 steps.
  int steps = 4;
  for (const std::string& token : Tokens(text)) {
    if (token == "|") {
      // A bar line takes no time and moves nothing. It only checks that the tokens so far add up
      // to whole bars.
      if (tick % kBar != 0)
        std::fprintf(stderr, "datagen: %s: bar line at step %d of a bar\n", track.name.c_str(),
                     (tick % kBar) / kStep);
      continue;
    }
    size_t pos = 0;
    bool accent = false;
    if (token[pos] == '^') {
      accent = true;
      ++pos;
    }
    std::vector<int> keys;
    bool rest = false;
    if (token[pos] == 'r') {
      rest = true;
      ++pos;
    } else {
      for (;;) {
        const int pc = ParsePitchClass(token, pos);
        // Also reached after a trailing +, in which case the keys already read are kept.
        if (pc < 0) break;
        int octave = 0;
        bool negative = false;
        if (pos < token.size() && token[pos] == '-') {
          negative = true;
          ++pos;
        }
        while (pos < token.size() && std::isdigit(static_cast<unsigned char>(token[pos])))
          octave = octave * 10 + (token[pos++] - '0');
        if (negative) octave = -octave;
        // MIDI numbering with C4 as 60: A5 is 12 * 6 + 9 = 81.
        keys.push_back(12 * (octave + 1) + pc);
        if (pos < token.size() && token[pos] == '+') ++pos;
        else break;
      }
      if (keys.empty()) {
        std::fprintf(stderr, "datagen: %s: bad note \"%s\"\n", track.name.c_str(), token.c_str());
        // A bad token takes no time, so what follows starts earlier and the next bar line will
        // usually report it too.
        continue;
      }
    }
    if (pos < token.size() && token[pos] == ':') {
      ++pos;
      steps = 0;
      while (pos < token.size() && std::isdigit(static_cast<unsigned char>(token[pos])))
        steps = steps * 10 + (token[pos++] - '0');
    }
    const bool full = pos < token.size() && token[pos] == '_';
    const int span = steps * kStep;
    if (!rest) {
      // The gate shortens a note to leave a gap before the next one, but not below half a step. A
      // trailing _ ignores the gate.
      const int length = full ? span : std::max(kStep / 2, static_cast<int>(span * gate));
      int v = velocity + (accent ? 18 : 0);
      // Adds metric stress from the absolute tick: the first step of a bar gains 6, the other
      // beats (steps 4, 8, 12) gain 3, the eighths between them stay as they are, and odd steps
      // lose 5.
      if (tick % kBar == 0) v += 6;
      else if (tick % (4 * kStep) == 0) v += 3;
      else if (tick % (2 * kStep) != 0) v -= 5;
      for (int key : keys) AddNote(track, tick, length, key, v);
    }
    tick += span;
  }
  return tick;
}

// Parses chords such as F#sus4:8 or A/C#: root, quality, optional bass after a slash, optional
// length in steps after a colon. Bar lines are only for the reader here and are not checked.
std::vector<Chord> Chords(const char* text) {
  struct Quality {
    const char* name;
    std::vector<int> tones;
  };
  static const Quality kQualities[] = {
      {"", {0, 4, 7}},           {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},     {"maj7", {0, 4, 7, 11}},   {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},       {"dim", {0, 3, 6}},        {"dim7", {0, 3, 6, 9}},
      {"aug", {0, 4, 8}},        {"add9", {0, 4, 7, 14}},   {"madd9", {0, 3, 7, 14}},
      {"m9", {0, 3, 7, 10, 14}}, {"5", {0, 7}},             {"6", {0, 4, 7, 9}},
      {"m6", {0, 3, 7, 9}},      {"7sus4", {0, 5, 7, 10}},  {"maj9", {0, 4, 7, 11, 14}},
  };
  std::vector<Chord> out;
  for (const std::string& token : Tokens(text)) {
    if (token == "|") continue;
    size_t pos = 0;
    Chord c;
    c.root = ParsePitchClass(token, pos);
    if (c.root < 0) {
      std::fprintf(stderr, "datagen: bad chord \"%s\"\n", token.c_str());
      // The chord is left out altogether, so the ones after it move earlier.
      continue;
    }
    const size_t end = token.find_first_of("/:", pos);
    // The quality is what lies between the root and the first slash or colon. In F#sus4:8 the root
    // ends at 2 and the colon is at 6, which leaves sus4; a bare letter leaves an empty quality,
    // the major triad.
    const std::string quality = token.substr(pos, end == std::string::npos ? end : end - pos);
    bool known = false;
    for (const Quality& q : kQualities) {
      if (quality == q.name) {
        c.tones = q.tones;
        known = true;
      }
    }
    if (!known) {
      std::fprintf(stderr, "datagen: unknown chord \"%s\"\n", token.c_str());
      // A major triad stands in, so the chord keeps its length and later chords stay in place.
      c.tones = {0, 4, 7};
    }
    c.bass = c.root;
    pos = end;
    if (pos != std::string::npos && token[pos] == '/') {
      ++pos;
      c.bass = ParsePitchClass(token, pos);
      // A failed parse leaves pos where it was, so a length after the slash is still read.
      if (c.bass < 0) c.bass = c.root;
    }
    if (pos != std::string::npos && pos < token.size() && token[pos] == ':')
      c.steps = std::atoi(token.c_str() + pos + 1);
    if (c.steps <= 0) c.steps = 16;
    out.push_back(c);
  }
  return out;
}

int ChordSteps(const std::vector<Chord>& chords) {
  int steps = 0;
  for (const Chord& c : chords) steps += c.steps;
  return steps;
}

// Plays a bass pattern, one character per step, repeated over the whole progression. A dash holds
// the note, even across a chord change, and a dot silences it. Letters pick a key from the current
// chord, and capitals play it 16 louder.
void Bass(Track& track, int tick, const std::vector<Chord>& chords, const char* pattern,
          int base, int velocity) {
  const int total = ChordSteps(chords);
  const int len = static_cast<int>(std::strlen(pattern));
  if (total == 0 || len == 0) return;
  int noteStart = -1, noteKey = 0, noteVel = 0;
  // A note's length is known only when something ends it, so the pending note is kept in these
  // variables and written here; noteStart is -1 when nothing sounds.
  auto finish = [&](int step) {
    if (noteStart >= 0) {
      const int span = (step - noteStart) * kStep;
      AddNote(track, tick + noteStart * kStep, span - kStep / 6, noteKey, noteVel);
    }
    noteStart = -1;
  };
  for (int s = 0; s < total; ++s) {
    const char ch = pattern[s % len];
    if (ch == '-') continue;
    finish(s);
    if (ch == '.') continue;
    size_t index = 0;
    const Chord& c = ChordAt(chords, s, &index);
    // The r and o letters follow the slash bass, while f, t and s count from the root. For A/C#
    // with base 24, r is 25 but f is 33 + 7 = 40.
    const int bassKey = KeyAtOrAbove(c.bass, base);
    const int rootKey = KeyAtOrAbove(c.root, base);
    int key = bassKey;
    switch (std::tolower(static_cast<unsigned char>(ch))) {
      case 'r': key = bassKey; break;
      case 'o': key = bassKey + 12; break;
      case 'f': key = rootKey + 7; break;
      // The second chord tone, whatever it is: the third of a triad, but the fourth of a sus4 and
      // the fifth of a 5 chord.
      case 't': key = rootKey + c.tones[1 % c.tones.size()]; break;
      case 's': key = rootKey + (c.tones.size() > 3 ? c.tones[3] : 12); break;
      // A half step below the next chord's bass. The last chord leads back to the first of this
      // same list, not to the next section.
      case 'a': key = KeyAtOrAbove(chords[(index + 1) % chords.size()].bass, base) - 1; break;
      // Continues the step loop, so an unknown character acts as a rest; the previous note has
      // already been finished.
      default: continue;
    }
    noteStart = s;
    noteKey = key;
    noteVel = velocity + (std::isupper(static_cast<unsigned char>(ch)) ? 16 : 0);
  }
  finish(total);
}

// Plays single chord tones by digit, where 0 is the lowest chord tone at or above base, not always
// the root. For Am with base 45 the digits 0 to 3 give 45, 48, 52 and 57. A dash holds and other
// characters rest.
void Arpeggio(Track& track, int tick, const std::vector<Chord>& chords, const char* pattern,
              int base, int velocity) {
  const int total = ChordSteps(chords);
  const int len = static_cast<int>(std::strlen(pattern));
  if (total == 0 || len == 0) return;
  int noteStart = -1, noteKey = 0;
  auto finish = [&](int step) {
    if (noteStart >= 0)
      AddNote(track, tick + noteStart * kStep, (step - noteStart) * kStep - kStep / 8, noteKey,
              velocity);
    noteStart = -1;
  };
  for (int s = 0; s < total; ++s) {
    const char ch = pattern[s % len];
    if (ch == '-') continue;
    finish(s);
    if (!std::isdigit(static_cast<unsigned char>(ch))) continue;
    const std::vector<int> keys = StackedTones(ChordAt(chords, s, nullptr), base);
    noteStart = s;
    // Digits beyond the stack take its highest key.
    noteKey = keys[std::min(static_cast<size_t>(ch - '0'), keys.size() - 1)];
  }
  finish(total);
}

namespace {

// Strikes chords by a pattern (x strike, - hold, . rest; one strike per chord without one),
// restriking when the chord changes under a held note; voice gives each chord's keys.
template <class Voice>
void StrikeChords(Track& track, int tick, const std::vector<Chord>& chords, int velocity,
                  const char* pattern, Voice voice) {
  const int total = ChordSteps(chords);
  const int len = pattern ? static_cast<int>(std::strlen(pattern)) : 0;
  int noteStart = -1;
  // Points into the caller's list, which ChordAt returns by reference, so it stays valid until
  // finish needs the old chord.
  const Chord* sounding = nullptr;
  auto finish = [&](int step) {
    if (noteStart >= 0 && sounding) {
      for (int key : voice(*sounding))
        AddNote(track, tick + noteStart * kStep, (step - noteStart) * kStep - kStep / 8, key,
                velocity);
    }
    noteStart = -1;
  };
  size_t chordIndex = 0;
  for (int s = 0; s < total; ++s) {
    size_t index = 0;
    const Chord& c = ChordAt(chords, s, &index);
    // Compares positions, not contents, so two equal chords in a row are still struck twice.
    const bool newChord = s == 0 || index != chordIndex;
    chordIndex = index;
    const char ch = len ? pattern[s % len] : (newChord ? 'x' : '-');
    // A dash restrikes only if a note is sounding when the chord changes; after a rest it stays
    // silent.
    if (ch == '-' && !(newChord && noteStart >= 0)) continue;
    finish(s);
    if (ch == '.') continue;
    // Whatever is not a dash or a dot strikes, at the same velocity, so X is no louder than x
    // here.
    noteStart = s;
    sounding = &c;
  }
  finish(total);
}

}  // namespace

// Uses only the chord's root: with low 40, Am becomes 45, 52 and 57, and a major chord on A gives
// the same keys.
void PowerChords(Track& track, int tick, const std::vector<Chord>& chords, int low, int velocity,
                 const char* pattern) {
  StrikeChords(track, tick, chords, velocity, pattern, [low](const Chord& c) {
    const int root = KeyAtOrAbove(c.root, low);
    return std::vector<int>{root, root + 7, root + 12};
  });
}

// Places each tone separately within the octave above low, so chords invert themselves and stay
// close together. With low 52, Am gives 57, 60, 52 and F gives 53, 57, 60, sharing two keys.
void Pad(Track& track, int tick, const std::vector<Chord>& chords, int low, int velocity,
         const char* pattern) {
  StrikeChords(track, tick, chords, velocity, pattern, [low](const Chord& c) {
    std::vector<int> keys;
    for (int t : c.tones) keys.push_back(KeyAtOrAbove(c.root + t, low));
    return keys;
  });
}

void Drums(Track& track, int tick, int bars, const std::vector<DrumLine>& lines) {
  for (const DrumLine& line : lines) {
    const int len = static_cast<int>(std::strlen(line.pattern));
    // An empty pattern would make the modulo below divide by zero.
    if (len == 0) continue;
    // Each line repeats at its own length, so patterns shorter than a bar are allowed.
    for (int s = 0; s < bars * 16; ++s) {
      int velocity = 0;
      switch (line.pattern[s % len]) {
        case 'X': velocity = 124; break;
        case 'x': velocity = 100; break;
        case 'o': velocity = 72; break;
        case 'g': velocity = 44; break;
        default: break;
      }
      if (velocity) AddNote(track, tick + s * kStep, kStep / 2, line.key, velocity);
    }
  }
}

// Plays the groove for all but the last bar and the fill in the last, or the groove there too if
// the fill is empty. It takes bar numbers, whereas Drums takes a tick.
void DrumSection(Track& track, int bar, int bars, const std::vector<DrumLine>& groove,
                 const std::vector<DrumLine>& fill, bool crash) {
  if (bars <= 0) return;
  Drums(track, bar * kBar, bars - 1, groove);
  Drums(track, (bar + bars - 1) * kBar, 1, fill.empty() ? groove : fill);
  if (crash) AddNote(track, bar * kBar, kStep, kCrash, 110);
}

void CopyNotes(Track& track, int from, int length, int to, int transpose) {
  // Copies are collected first, because appending to the notes while looping over them could
  // invalidate the loop's iterators. Notes are chosen by their start and keep their full length,
  // even past the end of the range.
  std::vector<Note> copies;
  for (const Note& n : track.notes) {
    if (n.tick >= from && n.tick < from + length)
      copies.push_back({n.tick - from + to, n.length, Clamp(n.key + transpose, 0, 127), n.velocity});
  }
  track.notes.insert(track.notes.end(), copies.begin(), copies.end());
}

// The third field of an event orders those sharing a tick: 0 for track setup, 1 for note-off, 2
// for note-on.
std::vector<MidiEvent> SongEvents(const Song& song) {
  std::vector<MidiEvent> events;
  for (size_t i = 0; i < song.tracks.size(); ++i) {
    const Track& t = song.tracks[i];
    const int track = static_cast<int>(i);
    const uint8_t ch = static_cast<uint8_t>(t.channel & 15);
    events.push_back({0, track, 0, static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(t.program & 127), 0});
    // The standard MIDI controllers for volume, pan, reverb send and chorus send.
    const int controls[4][2] = {{7, t.volume}, {10, t.pan}, {91, t.reverb}, {93, t.chorus}};
    for (const auto& c : controls)
      events.push_back({0, track, 0, static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(c[0]),
                        static_cast<uint8_t>(Clamp(c[1], 0, 127))});
    for (const Note& n : t.notes) {
      events.push_back({n.tick, track, 2, static_cast<uint8_t>(0x90 | ch),
                        static_cast<uint8_t>(n.key), static_cast<uint8_t>(n.velocity)});
      events.push_back({n.tick + n.length, track, 1, static_cast<uint8_t>(0x80 | ch),
                        static_cast<uint8_t>(n.key), 0});
    }
  }
  // Note-offs go before note-ons at the same tick, or a repeated key would be cut off as it
  // starts. The stable sort keeps each track's program change ahead of its controllers.
  std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  return events;
}
