// Starts a program and prints, in ms since just before its start, each map of
// a top-level window with the window's title, then the program's process id.
// Exits (leaving the program running) once a window whose title starts with
// argv[1] is mapped, or after 20 s. With or without a window manager.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <sys/wait.h>
#include <sys/select.h>

static double now_ms(void) {
  struct timespec ts; clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
static void title(Display *d, Window w, char *out, size_t n) {
  Atom net = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type; int fmt; unsigned long items, after; unsigned char *p = NULL;
  out[0] = 0;
  if (XGetWindowProperty(d, w, net, 0, 256, False, utf8, &type, &fmt, &items, &after, &p) == Success && p) {
    snprintf(out, n, "%s", (char *)p); XFree(p); return;
  }
  char *name = NULL;
  if (XFetchName(d, w, &name) && name) { snprintf(out, n, "%s", name); XFree(name); }
}
static int ignore(Display *d, XErrorEvent *e) { (void)d; (void)e; return 0; }
int main(int argc, char **argv) {
  if (argc < 3) { fprintf(stderr, "watch TITLE-PREFIX prog args...\n"); return 2; }
  Display *d = XOpenDisplay(NULL);
  if (!d) { fprintf(stderr, "no display\n"); return 2; }
  XSetErrorHandler(ignore);
  Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  double t0 = now_ms();
  pid_t pid = fork();
  if (pid == 0) { execvp(argv[2], argv + 2); _exit(127); }
  int fd = ConnectionNumber(d);
  int done = 0;
  while (!done && now_ms() - t0 < 20000) {
    while (XPending(d)) {
      XEvent e; XNextEvent(d, &e);
      if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
        XSelectInput(d, e.xcreatewindow.window, StructureNotifyMask);
      } else if (e.type == MapNotify) {
        Window w = e.xmap.window;
        char t[512]; title(d, w, t, sizeof t);
        static unsigned long last_serial; static Window last_w;
        if (e.xmap.event == w || e.xmap.event == root) {
          if (w == last_w && e.xmap.serial == last_serial) continue; // the same map twice
          last_w = w; last_serial = e.xmap.serial;
          printf("%.1f map %s\n", now_ms() - t0, t);
          fflush(stdout);
          if (!strncmp(t, argv[1], strlen(argv[1]))) done = 1;
        }
      }
    }
    fd_set s; FD_ZERO(&s); FD_SET(fd, &s);
    struct timeval tv = {0, 20000};
    select(fd + 1, &s, NULL, NULL, &tv);
  }
  printf("pid %d\n", pid);
  return 0;
}
