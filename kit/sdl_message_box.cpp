// The start-up question: a Yes/No box of our own in a small SDL window, drawn with the kit's
// face. SDL's own X11 box uses core fonts (Japanese text vanishes outside UTF-8 locales) and
// cannot be answered from the keyboard without a window manager.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "kit/internal.h"
#include "kit/kit.h"
#include "kit/sdl_platform.h"

namespace kit {

namespace {

constexpr int kFontSize = 16;
constexpr int kMargin = 20;
constexpr int kButtonHeight = 26;
constexpr int kButtonMinWidth = 88;
constexpr int kButtonGap = 12;
constexpr uint32_t kFaceColor = 0xF0F0F0;
constexpr uint32_t kTextColor = 0x000000;
constexpr uint32_t kButtonColor = 0xE1E1E1;
constexpr uint32_t kBorderColor = 0xADADAD;
constexpr uint32_t kFocusColor = 0x0078D7;

const char* const kLabels[2] = {"はい(Y)", "いいえ(N)"};
const int kAnswers[2] = {kMessageBoxYes, kMessageBoxNo};

struct Box {
  Screen screen;
  const char* text = "";
  int textWidth = 0;
  SDL_Rect buttons[2];
  int labelWidths[2] = {0, 0};
  int focus = 0;  // 0 Yes, 1 No: Yes first, as on Windows
};

void Fill(Screen& s, int x, int y, int w, int h, uint32_t rgb) {
  int x1 = std::max(x, 0), y1 = std::max(y, 0);
  int x2 = std::min(x + w, s.width), y2 = std::min(y + h, s.height);
  for (int yy = y1; yy < y2; yy++)
    std::fill(s.pixels.begin() + (size_t)yy * s.width + x1, s.pixels.begin() + (size_t)yy * s.width + x2, rgb);
}

void Frame(Screen& s, const SDL_Rect& r, int thickness, uint32_t rgb) {
  Fill(s, r.x, r.y, r.w, thickness, rgb);
  Fill(s, r.x, r.y + r.h - thickness, r.w, thickness, rgb);
  Fill(s, r.x, r.y, thickness, r.h, rgb);
  Fill(s, r.x + r.w - thickness, r.y, thickness, r.h, rgb);
}

void Layout(Box& box, const char* text) {
  box.text = text;
  box.textWidth = std::max(TextWidth(text, kFontSize), 0);
  int buttonWidth = kButtonMinWidth;
  for (int i = 0; i < 2; i++) {
    box.labelWidths[i] = std::max(TextWidth(kLabels[i], kFontSize), 0);
    buttonWidth = std::max(buttonWidth, box.labelWidths[i] + 24);
  }
  int rowWidth = 2 * buttonWidth + kButtonGap;
  int width = std::max(box.textWidth, rowWidth) + 2 * kMargin;
  int buttonsY = kMargin + kFontSize + kMargin;
  int height = buttonsY + kButtonHeight + kMargin - 4;
  int x = (width - rowWidth) / 2;
  for (int i = 0; i < 2; i++) box.buttons[i] = {x + i * (buttonWidth + kButtonGap), buttonsY, buttonWidth, kButtonHeight};
  box.screen.width = width;
  box.screen.height = height;
  box.screen.pixels.assign((size_t)width * height, kFaceColor);
}

void Paint(Box& box) {
  Screen& s = box.screen;
  std::fill(s.pixels.begin(), s.pixels.end(), kFaceColor);
  DrawTextInto(s, (s.width - box.textWidth) / 2, kMargin, box.text, kTextColor, kFontSize);
  for (int i = 0; i < 2; i++) {
    const SDL_Rect& r = box.buttons[i];
    Fill(s, r.x, r.y, r.w, r.h, kButtonColor);
    if (i == box.focus)
      Frame(s, r, 2, kFocusColor);
    else
      Frame(s, r, 1, kBorderColor);
    DrawTextInto(s, r.x + (r.w - box.labelWidths[i]) / 2, r.y + (r.h - kFontSize) / 2, kLabels[i],
                 kTextColor, kFontSize);
  }
}

void Show(SDL_Window* window, Box& box) {
  Paint(box);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  int w = std::min(surface->w, box.screen.width), h = std::min(surface->h, box.screen.height);
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB888, box.screen.pixels.data(), box.screen.width * 4,
                    surface->format->format, surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window);
}

int ButtonAt(const Box& box, int x, int y) {
  SDL_Point p = {x, y};
  for (int i = 0; i < 2; i++) {
    if (SDL_PointInRect(&p, &box.buttons[i])) return i;
  }
  return -1;
}

// Runs the box until it is answered; 6 Yes, 7 No (also when the window is closed).
int RunBox(SDL_Window* window, Box& box) {
  int pressed = -1;  // the button the mouse went down on
  bool focusTaken = false;
  Show(window, box);
  SDL_Event e;
  for (;;) {
    PlatformWaitEvent(&e);
    switch (e.type) {
      case SDL_QUIT:
        // The close button comes as a window event first; this is a signal or the session.
        PlatformQuitBeforeStart();
        return kMessageBoxNo;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return kMessageBoxNo;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          // Without a window manager nobody gives the box the keyboard; it takes it once mapped.
          if (!focusTaken) SDL_SetWindowInputFocus(window);
          focusTaken = true;
          Show(window, box);
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;  // a key held from before the box does not answer it
        switch (e.key.keysym.sym) {
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            return kAnswers[box.focus];
          case SDLK_y:
            return kMessageBoxYes;
          case SDLK_n:
          case SDLK_ESCAPE:
            return kMessageBoxNo;
          case SDLK_LEFT:
          case SDLK_RIGHT:
            box.focus = 1 - box.focus;
            Show(window, box);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          pressed = ButtonAt(box, e.button.x, e.button.y);
          if (pressed >= 0 && pressed != box.focus) {
            box.focus = pressed;
            Show(window, box);
          }
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          // A click answers where it went down and came up on the same button.
          if (pressed >= 0 && ButtonAt(box, e.button.x, e.button.y) == pressed) return kAnswers[pressed];
          pressed = -1;
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace

}  // namespace kit

int MessageBoxA(void* owner, const char* text, const char* caption, unsigned int buttons) {
  using namespace kit;
  if (!text) text = "";
  if (!caption) caption = "";
  RecordCall("MessageBoxA", text, -1, 0, 0);
  if (Ended()) return kMessageBoxNo;
  // The video stays up for the game's window, which comes next.
  if (!PlatformStartVideo()) {
    Log("MessageBoxA: no display (%s); answering No", SDL_GetError());
    return kMessageBoxNo;
  }
  if (!PlatformHasDisplay()) {
    // Nobody could see or answer the box.
    const char* driver = SDL_GetCurrentVideoDriver();
    Log("MessageBoxA: no display (video driver %s); answering No", driver ? driver : "(none)");
    PlatformStopVideo();
    return kMessageBoxNo;
  }
  Box box;
  Layout(box, text);
  if (TextWidth(text, kFontSize) < 0) Log("MessageBoxA: no font for the question; showing the buttons only");
  SDL_Window* window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        box.screen.width, box.screen.height, SDL_WINDOW_SHOWN);
  int answer = kMessageBoxNo;
  if (!window) {
    Log("MessageBoxA: cannot open a window (%s); answering No", SDL_GetError());
  } else {
    SDL_StopTextInput();  // Y and N are keys here, not text for an input method
    SDL_RaiseWindow(window);
    // SDL drops a click that comes with the focus (a window manager's click-to-focus, or the
    // box taking the focus just before): the first click on a button must answer.
    const char* clickThrough = SDL_GetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
    std::string oldClickThrough = clickThrough ? clickThrough : "";
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    answer = RunBox(window, box);
    if (clickThrough)
      SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, oldClickThrough.c_str());
    else
      SDL_ResetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
    SDL_DestroyWindow(window);
  }
  return answer;
}
