#!/usr/bin/env bash
# The real program on a damaged data folder: pictures that are no PNG or BMP or claim sizes
# no one can hold, every sound and music file cut to half, garbage for the MIDI file. It
# starts, plays the MIDI file in the options, reaches play, ends with 0 on Esc, and Log.txt
# names every damaged file it met.
# Usage: test_damaged_data.sh <program> <data folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_init "$1" "$2"
e2e_start_xvfb
e2e_make_runs run
data="$work/run/data"

damage() {  # file, then the bytes on standard input
  rm -f "$data/$1"
  cat >"$data/$1"
}
# A PNG whose header claims 16000 x 16000, and one of 45 bytes claiming a billion rows.
printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x06\0\0\0\x5b\x9c\x1b\x43' | damage title.png
printf '\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\x3b\x9a\xca\0\x08\x02\0\0\0\0\0\0\0\0\0\0\0IEND\xae\x42\x60\x82' |
  damage zanki.png
{ printf 'gimp xcf v011\0\0\0\x40\0\0\0\x40'; head -c 49152 /dev/zero; } | damage back.png
echo '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"/>' | damage Enemy.png
cut_files="b.wav bi.wav ui-n.wav bom.wav menu.wav pnt.wav syu.mp3 stage1.mp3"
for f in $cut_files; do
  size=$(stat -c %s "$datadir/$f")
  head -c $((size / 2)) "$datadir/$f" | damage "$f"
done
head -c 4462 /dev/urandom | damage dadada.mid

logged() {  # text: in the copy's Log.txt
  e2e_log_has run "$1"
}
need_log() {  # text, what it shows
  e2e_poll logged "$1" || fail "$2: no \"$1\" in Log.txt"
}

e2e_launch run
game_pid=$e2e_pid
box=$(e2e_wait_box "$game_pid") || fail "no question box appeared"
e2e_press "$box" n
game=$(e2e_wait_window "$game_pid" 240x320) || fail "no 240x320 game window after answering No"

# A key that arrives while the data loads is taken for one held since start-up, and the title
# ignores it; so the presses wait for the title's first frame. The score table is the loader's
# last step, and the first frame covers the loading text (the title picture is damaged: black).
need_log "score.dat: missing; made from the default table" "the end of loading"
loading_text_gone() {
  import -window "$game" "$work/first.png" 2>/dev/null || return 1
  [ "$(convert "$work/first.png" -crop 128x16+0+0 +repage -colorspace Gray -threshold 10% \
    -format '%[fx:int(mean*w*h)]' info:)" = 0 ]
}
e2e_poll loading_text_gone || fail "the loading text never gave way to the title"

# The options' music test plays the MIDI file first; "BACK" is one row up.
e2e_press "$game" Down
sleep 0.3
e2e_press "$game" z
sleep 0.3
e2e_press "$game" z
need_log "PlayMusicFile ./data/dadada.mid: damaged: not a MIDI file; not played" "the options' music test"
e2e_press "$game" Up
sleep 0.3
e2e_press "$game" z
sleep 0.3

# A game: the first title item, the ship select's Z (once or twice), the fade and the sortie;
# the stage music starts with play.
e2e_press "$game" Up
sleep 0.3
e2e_press "$game" z
played() {
  logged "PlayMusicFile ./data/stage1.mp3: damaged: " && return 0
  e2e_press "$game" z
  sleep 1
  return 1
}
e2e_poll played || fail "play was not reached"
e2e_alive "$game_pid" || fail "the game ended in play"
e2e_press "$game" Escape
e2e_wait_exit "$game_pid" || fail "Esc did not end the game"
[ "$status" = 0 ] || fail "the game ended with $status after Esc, not 0"

for f in title.png zanki.png back.png Enemy.png; do
  logged "Image load failed: ./data/$f: " || fail "Log.txt does not name $f"
done
for f in $cut_files; do
  logged "./data/$f: damaged: " || fail "Log.txt does not name $f"
done
echo "PASS: refused pictures, cut sounds and music and a garbage MIDI file logged by name; play reached; Esc ends with 0"
