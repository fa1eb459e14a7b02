// The connection to the window system, watched: when it dies under the program, the program
// ends at once with one line and status 1.
//
// libX11 reports a dead X connection to its I/O-error handler, whose default prints its own
// lines and calls exit(1). The exit handlers would then ask SDL to destroy the window on the
// dead connection, where SDL waits for an event that can never come, spinning a core for
// ever. The handlers here end the process without going back into SDL or the window system.
// libX11 and libwayland-client are reached through the copies SDL has loaded (never loaded
// here), so that the handlers sit on the very library SDL talks through.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/runtime.h"

namespace {

constexpr char kLostDisplay[] = "Brivanta: lost the connection to the display\n";

XErrorHandler previous_x_error_handler = nullptr;
wl_display* wayland_display = nullptr;
int (*wayland_display_error)(wl_display*) = nullptr;

// A symbol of a library the process has already loaded; null when it has not.
void* LoadedSymbol(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return nullptr;
  void* symbol = dlsym(handle, name);
  dlclose(handle);
  return symbol;
}

// Only what is safe in a signal handler: neither SDL nor the window system is called again,
// and the exit handlers (which would be) are skipped.
[[noreturn]] void EndForLostDisplay() {
  const ssize_t written = write(STDERR_FILENO, kLostDisplay, sizeof kLostDisplay - 1);
  (void)written;
  _exit(1);
}

int OnXConnectionLost(Display*) {
  EndForLostDisplay();
}

// Another client destroying the window (xdotool windowclose) shows as requests on a window
// or drawable that is no more. Other errors go where they went before.
int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) EndForLostDisplay();
  return previous_x_error_handler ? previous_x_error_handler(display, error) : 0;
}

void WatchX11() {
  using SetIoHandler = XIOErrorHandler (*)(XIOErrorHandler);
  using SetHandler = XErrorHandler (*)(XErrorHandler);
  const auto set_io_handler =
      reinterpret_cast<SetIoHandler>(LoadedSymbol("libX11.so.6", "XSetIOErrorHandler"));
  const auto set_handler =
      reinterpret_cast<SetHandler>(LoadedSymbol("libX11.so.6", "XSetErrorHandler"));
  if (set_io_handler) set_io_handler(OnXConnectionLost);
  // SDL's own error handler (it puts the desktop's video mode back) stays behind ours.
  if (set_handler) previous_x_error_handler = set_handler(OnXError);
}

// SDL 2.26 on Wayland turns a failed dispatch (the compositor gone) into a quit event, as a
// signal would; the connection's error state tells the two apart.
int OnEvent(void*, SDL_Event* event) {
  if (event->type == SDL_QUIT && wayland_display && wayland_display_error &&
      wayland_display_error(wayland_display) != 0)
    EndForLostDisplay();
  return 1;
}

void WatchWayland(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
  wayland_display = info.info.wl.display;
  wayland_display_error = reinterpret_cast<int (*)(wl_display*)>(
      LoadedSymbol("libwayland-client.so.0", "wl_display_get_error"));
  if (wayland_display && wayland_display_error) SDL_AddEventWatch(OnEvent, nullptr);
}

}  // namespace

void LeaveOutUnreachableWindowSystems() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || std::getenv("WAYLAND_DISPLAY") ||
      std::getenv("XDG_RUNTIME_DIR"))
    return;
  // Every driver SDL has, in SDL's own order, but Wayland.
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

void WatchWindowSystem(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return;
  // A write on a connection that the server has closed (xdotool windowkill) would end the
  // program by SIGPIPE, silently, before the library could see the error.
  std::signal(SIGPIPE, SIG_IGN);
  if (std::strcmp(driver, "x11") == 0) WatchX11();
  if (std::strcmp(driver, "wayland") == 0) WatchWayland(window);
}
