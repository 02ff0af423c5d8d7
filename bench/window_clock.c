// Times a start of the game as a player sees it, from outside, on the X server in DISPLAY:
// from exec to the question box painted, and from the "No" key to the first title frame
// painted. Then presses Esc and waits for the exit. Prints one line:
//   box_ms=<exec to box> title_ms=<No to title> exit=<status>
// Usage: window_clock <program> (run in the game's working directory; no window manager)
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static const int kPollMicros = 1000;
static const double kDeadlineSeconds = 30;

static double Now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

static int IgnoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

static long WindowPid(Display* d, Window w) {
  static Atom pidAtom = None;
  if (pidAtom == None) pidAtom = XInternAtom(d, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
          Success &&
      data && n == 1 && format == 32)
    pid = *(long*)data;
  if (data) XFree(data);
  return pid;
}

// A viewable top-level window of the process, of the given size (0 x 0: any size but 240x320).
static Window FindWindow(Display* d, pid_t pid, int width, int height) {
  Window root, parent, *children = NULL, found = None;
  unsigned int n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return None;
  for (unsigned int i = 0; i < n && found == None; i++) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    if (WindowPid(d, children[i]) != pid) continue;
    int game = a.width == 240 && a.height == 320;
    if (width ? (a.width == width && a.height == height) : !game) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

// Counts of dark and of light pixels in rows y0.. of the window (-1 when it cannot be read).
static int CountPixels(Display* d, Window w, int y0, int* dark, int* light) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.height <= y0) return -1;
  XImage* img = XGetImage(d, w, 0, y0, a.width, a.height - y0, AllPlanes, ZPixmap);
  if (!img) return -1;
  *dark = *light = 0;
  for (int y = 0; y < img->height; y++) {
    for (int x = 0; x < img->width; x++) {
      unsigned long p = XGetPixel(img, x, y);
      int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      int gray = (r * 3 + g * 6 + b) / 10;
      if (gray < 100) ++*dark;
      if (gray > 13) ++*light;
    }
  }
  XDestroyImage(img);
  return 0;
}

typedef int (*FakeKey)(Display*, unsigned int, Bool, unsigned long);

static void Press(Display* d, FakeKey fake, Window w, KeySym key) {
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  KeyCode code = XKeysymToKeycode(d, key);
  fake(d, code, True, 0);
  XSync(d, False);
  usleep(50000);
  fake(d, code, False, 0);
  XSync(d, False);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: window_clock <program>\n");
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "window_clock: no display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
  FakeKey fake = xtst ? (FakeKey)dlsym(xtst, "XTestFakeKeyEvent") : NULL;
  if (!fake) {
    fprintf(stderr, "window_clock: no XTest (libXtst.so.6)\n");
    return 2;
  }

  double t0 = Now();
  pid_t pid = fork();
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execl(argv[1], argv[1], (char*)NULL);
    _exit(127);
  }
  double boxAt = 0, noAt = 0, titleAt = 0;
  Window box = None, game = None;
  int dark, light;
  while (Now() - t0 < kDeadlineSeconds) {
    if (waitpid(pid, NULL, WNOHANG) == pid) {
      fprintf(stderr, "window_clock: the program ended before its title\n");
      return 1;
    }
    if (!boxAt) {
      box = FindWindow(d, pid, 0, 0);
      // The box's face is light; its text dark.
      if (box && CountPixels(d, box, 0, &dark, &light) == 0 && dark >= 100 && light > 2 * dark) {
        boxAt = Now();
        noAt = Now();
        Press(d, fake, box, XK_n);
      }
    } else {
      game = FindWindow(d, pid, 240, 320);
      // The title lights the window below the loading text's rows.
      if (game && CountPixels(d, game, 24, &dark, &light) == 0 && light >= 1000) {
        titleAt = Now();
        break;
      }
    }
    usleep(kPollMicros);
  }
  int status = -1;
  if (titleAt) {
    Press(d, fake, game, XK_Escape);
    for (int i = 0; i < 1000 && waitpid(pid, &status, WNOHANG) != pid; i++) usleep(10000);
  }
  if (status == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    fprintf(stderr, "window_clock: %s\n", !boxAt ? "no question box" : !titleAt ? "no title" : "no exit on Esc");
    return 1;
  }
  printf("box_ms=%.0f title_ms=%.0f exit=%d\n", (boxAt - t0) * 1000, (titleAt - noAt) * 1000,
         WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}
