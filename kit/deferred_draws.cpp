// Draws left for later: after a clearing a screen's draws are only kept (see Screen::deferred)
// until its pixels are wanted, and then done, or not at all where the pixels were made by the
// very same draws (the back screen at the title holds the frame of two presents ago).
#include "kit/core_private.h"

namespace kit {

namespace {

void Replay(Screen& s, const DrawOp& op) {
  const int32_t* a = op.args;
  switch (op.kind) {
    case kOpImage:
      BlitImage(s, a[0], a[1], *static_cast<const Image*>(op.source), a[2], a[3], a[4], a[5], (op.flags & 1) != 0,
                (op.flags & 2) != 0, op.opacity);
      break;
    case kOpFill:
      FillRect(s, a[0], a[1], a[2], a[3], op.rgb, op.opacity);
      break;
    case kOpMask:
      DrawMask(s, a[0], a[1], static_cast<const uint8_t*>(op.source), a[2], a[3], a[4], op.rgb, op.opacity);
      break;
  }
}

}  // namespace

void ClearScreen(Screen& s) {
  if (s.deferred) {
    // Nothing of the frame so far was drawn: the pixels are still the ones made describes.
    s.ops.Cleared();
    return;
  }
  if (!s.ops.Fitted()) {
    SetClearPending(s, true);
    s.ops.ClearedUnkept();
    return;
  }
  // The pixels are what the kept draws made of a clearing, unless that clearing never happened.
  if (s.clearPending)
    s.made.Forget();
  else
    s.made = s.ops;
  SetClearPending(s, false);
  s.ops.Cleared();
  s.deferred = true;
}

void SettleDraws(Screen& s) {
  if (!s.deferred) return;
  s.deferred = false;
  if (s.made.SameAs(s.ops)) return;
  SetClearPending(s, true);
  s.replaying = true;
  for (size_t i = 0; i < s.ops.size(); i++) Replay(s, s.ops[i]);
  s.replaying = false;
  SettleClear(s);
}

}  // namespace kit
