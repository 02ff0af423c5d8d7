// Warming the caches for a frame with what the frame before drew. On a machine whose caches
// have gone cold again by the next frame, a draw meets its misses one after the other (the
// handle's slot, the picture's record, its pixels); fetched together at the frame's start,
// while the game moves things, they cost far less.
#pragma once

namespace kit {

struct Image;

// Notes a picture about to be drawn, with the memory its handle's lookup read.
void NoteImageDrawn(const Image& image, const void* slot);

// Starts fetching what the frame before this one drew, and begins a new frame's list. Only
// fetches: nothing is read, so a picture freed since costs nothing and does no harm.
void WarmDrawnImages();

}  // namespace kit
