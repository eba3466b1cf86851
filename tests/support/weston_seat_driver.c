/* A weston module for the end-to-end tests: a seat with a pointer and a keyboard that a test
 * drives through a FIFO, and questions about the windows on show. Weston's headless backend has
 * no input devices, so without this module no client, Wayland or X11, ever receives an event.
 *
 * Load it with --modules=/path/weston_seat_driver.so and two environment variables:
 *   LESSON_SEAT_COMMANDS  a FIFO the test writes command lines to
 *   LESSON_SEAT_REPLIES   a file the module appends one reply line to per command
 *
 * Commands (coordinates are global, in the compositor's space):
 *   move X Y        the pointer goes to X,Y
 *   press / release the left button
 *   key CODE        a key (Linux input code) pressed and released
 *   where TITLE     replies "X Y W H": the surface of the window titled TITLE, or "none"
 *   app-id TITLE    replies the app id of the window titled TITLE, "(none)" when it set none, or
 *                   "none" when there is no such window
 *   close TITLE     asks the Wayland window titled TITLE to close, as a close box would (weston
 *                   passes this request on to no X11 window)
 * Each command is answered "ok" (or by its answer) once the compositor has sent its events. */

#include <errno.h>
#include <fcntl.h>
#include <libweston/libweston.h>
#include <libweston/version.h>
/* weston 12 moved the desktop API into libweston and weston 13 gave positions their own types. */
#if WESTON_VERSION_MAJOR >= 12
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-server-core.h>

/* libweston exports these for its backends; the installed headers do not declare them. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* ec, const char* name);
void weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_release(struct weston_seat* seat);
#if WESTON_VERSION_MAJOR >= 13
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time,
                            struct weston_coord_global position);
#else
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x,
                            double y);
#endif
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat* seat);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

enum { kButtonLeft = 0x110, kLineMax = 512 };

struct driver {
  struct weston_compositor* compositor;
  struct weston_seat seat;
  struct wl_event_source* source;
  struct wl_listener destroy_listener;
  int commands;
  FILE* replies;
  char line[kLineMax];
  size_t length;
};

static void now(struct timespec* time) { clock_gettime(CLOCK_MONOTONIC, time); }

/* The desktop surface of the mapped window whose title is `title`, and its view. */
static struct weston_desktop_surface* find_window(struct driver* d, const char* title,
                                                  struct weston_view** view_out) {
  struct weston_view* view;

  wl_list_for_each(view, &d->compositor->view_list, link) {
    struct weston_desktop_surface* window;
    const char* name;

    if (!weston_surface_is_desktop_surface(view->surface)) continue;
    window = weston_surface_get_desktop_surface(view->surface);
    name = weston_desktop_surface_get_title(window);
    if (name != NULL && strcmp(name, title) == 0) {
      *view_out = view;
      return window;
    }
  }
  return NULL;
}

static void run(struct driver* d, const char* command) {
  struct timespec time;
  struct weston_view* view = NULL;
  struct weston_desktop_surface* window;
  double x, y;
  unsigned key;

  now(&time);
  if (sscanf(command, "move %lf %lf", &x, &y) == 2) {
#if WESTON_VERSION_MAJOR >= 13
    struct weston_coord_global position = {.c = weston_coord(x, y)};
    notify_motion_absolute(&d->seat, &time, position);
#else
    notify_motion_absolute(&d->seat, &time, x, y);
#endif
    notify_pointer_frame(&d->seat);
  } else if (strcmp(command, "press") == 0 || strcmp(command, "release") == 0) {
    notify_button(
        &d->seat, &time, kButtonLeft,
        command[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(&d->seat);
  } else if (sscanf(command, "key %u", &key) == 1) {
    notify_key(&d->seat, &time, key, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
    notify_key(&d->seat, &time, key, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
  } else if (strncmp(command, "where ", 6) == 0) {
    if (find_window(d, command + 6, &view) == NULL) {
      fputs("none\n", d->replies);
    } else {
#if WESTON_VERSION_MAJOR >= 13
      struct weston_coord_global corner =
          weston_coord_surface_to_global(view, weston_coord_surface(0, 0, view->surface));
      double left = corner.c.x, top = corner.c.y;
#else
      float left, top;
      weston_view_to_global_float(view, 0, 0, &left, &top);
#endif
      fprintf(d->replies, "%d %d %d %d\n", (int)left, (int)top, view->surface->width,
              view->surface->height);
    }
    return;
  } else if (strncmp(command, "app-id ", 7) == 0) {
    window = find_window(d, command + 7, &view);
    if (window == NULL) {
      fputs("none\n", d->replies);
    } else {
      const char* app_id = weston_desktop_surface_get_app_id(window);
      fprintf(d->replies, "%s\n", app_id != NULL ? app_id : "(none)");
    }
    return;
  } else if (strncmp(command, "close ", 6) == 0) {
    window = find_window(d, command + 6, &view);
    if (window == NULL) {
      fputs("none\n", d->replies);
      return;
    }
    weston_desktop_surface_close(window);
  } else {
    fprintf(d->replies, "error: unknown command '%s'\n", command);
    return;
  }
  fputs("ok\n", d->replies);
}

static int on_commands(int fd, uint32_t mask, void* data) {
  struct driver* d = data;
  char buffer[kLineMax];
  ssize_t got;

  (void)mask;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < got; i++) {
      if (buffer[i] != '\n') {
        if (d->length + 1 < sizeof d->line) d->line[d->length++] = buffer[i];
        continue;
      }
      d->line[d->length] = '\0';
      d->length = 0;
      run(d, d->line);
      /* The events go out to the clients before the reply is seen. */
      wl_display_flush_clients(d->compositor->wl_display);
      fflush(d->replies);
    }
  }
  if (got < 0 && errno != EAGAIN && errno != EINTR)
    weston_log("seat driver: reading commands: %s\n", strerror(errno));
  return 0;
}

/* Frees what has been set up so far; `seat_ready` says whether the seat was initialised. */
static void release(struct driver* d, bool seat_ready) {
  if (d->source != NULL) wl_event_source_remove(d->source);
  if (seat_ready) weston_seat_release(&d->seat);
  if (d->commands >= 0) close(d->commands);
  if (d->replies != NULL) fclose(d->replies);
  free(d);
}

static void on_compositor_destroy(struct wl_listener* listener, void* data) {
  struct driver* d = wl_container_of(listener, d, destroy_listener);

  (void)data;
  release(d, true);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  const char* commands = getenv("LESSON_SEAT_COMMANDS");
  const char* replies = getenv("LESSON_SEAT_REPLIES");
  struct driver* d;

  (void)argc;
  (void)argv;
  if (commands == NULL || replies == NULL) {
    weston_log("seat driver: LESSON_SEAT_COMMANDS and LESSON_SEAT_REPLIES must be set\n");
    return -1;
  }
  d = calloc(1, sizeof *d);
  if (d == NULL) return -1;
  d->compositor = compositor;
  /* Opened for writing too, so that the FIFO never reads as ended between two writers. */
  d->commands = open(commands, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  d->replies = fopen(replies, "ae");
  if (d->commands < 0 || d->replies == NULL) {
    weston_log("seat driver: cannot open %s or %s: %s\n", commands, replies, strerror(errno));
    release(d, false);
    return -1;
  }
  weston_seat_init(&d->seat, compositor, "lesson-test");
  weston_seat_init_pointer(&d->seat);
  if (weston_seat_init_keyboard(&d->seat, NULL) < 0) {
    weston_log("seat driver: the keyboard has no keymap\n");
    release(d, true);
    return -1;
  }
  d->source = wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), d->commands,
                                   WL_EVENT_READABLE, on_commands, d);
  if (d->source == NULL) {
    weston_log("seat driver: cannot watch %s\n", commands);
    release(d, true);
    return -1;
  }
  d->destroy_listener.notify = on_compositor_destroy;
  wl_signal_add(&compositor->destroy_signal, &d->destroy_listener);
  weston_log("seat driver: reading %s\n", commands);
  return 0;
}
