// mapwatch: starts a program and prints how many seconds after the start each of a series of
// top-level windows was mapped on the X display, found by a text in its title.
//
//   mapwatch [--timeout SECONDS] [--first] TITLE... -- PROGRAM [ARGUMENT...]
//
// With --first, the first map of any window comes first, as "first<TAB>SECONDS<TAB>TITLE":
// whatever the program puts on screen first, however briefly, even a window it hides again.
// The titles are awaited in the order given: the second counts only once the first has been
// mapped, so "Main Window" after "Quorvane v8" is the main window's showing after the splash,
// not an earlier brief one. One line "TITLE<TAB>SECONDS" per title; then the program is ended.
// Exit status 0 when every title was seen, 1 on a time-out or when the program ended first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::string property(Display *display, Window window, Atom name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    std::string result;
    if (XGetWindowProperty(display, window, name, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 8)
            result.assign(reinterpret_cast<const char *>(data), count);
        XFree(data);
    }
    return result;
}

// The window's title: the UTF-8 one toolkits set, else the classic one.
std::string title(Display *display, Window window)
{
    const std::string utf8 = property(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                      XInternAtom(display, "UTF8_STRING", False));
    return utf8.empty() ? property(display, window, XA_WM_NAME, AnyPropertyType) : utf8;
}

int usage()
{
    std::fprintf(stderr, "usage: mapwatch [--timeout SECONDS] [--first] TITLE... -- PROGRAM [ARGUMENT...]\n");
    return 2;
}

// X errors from windows that vanish between their map and our reading of their title are
// expected; they must not end the watch.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    double timeout = 30;
    bool first = false;
    std::vector<std::string> titles;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeout = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--first") == 0)
            first = true;
        else
            titles.emplace_back(argv[i]);
    }
    if (titles.empty() || i + 1 >= argc)
        return usage();
    char **command = argv + i + 1;

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mapwatch: cannot open the X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    // Without a window manager the top-level windows are the root window's children: their
    // maps are reported to whoever listens to the root's structure.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("mapwatch: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(command[0], command);
        std::perror("mapwatch: exec");
        _exit(127);
    }

    size_t next = 0;
    bool ended = false;
    while (next < titles.size() && !ended) {
        while (next < titles.size() && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const double seconds = now() - start;
            const std::string mapped = title(display, event.xmap.window);
            if (first) {
                std::printf("first\t%.3f\t%s\n", seconds, mapped.c_str());
                first = false;
            }
            if (mapped.find(titles[next]) != std::string::npos) {
                std::printf("%s\t%.3f\n", titles[next].c_str(), seconds);
                std::fflush(stdout);
                ++next;
            }
        }
        if (next == titles.size())
            break;
        const double left = timeout - (now() - start);
        if (left <= 0)
            break;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            ended = true;
            break;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, int(std::min(left, 0.1) * 1000) + 1);
    }
    if (!ended) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    if (next < titles.size()) {
        std::fprintf(stderr, "mapwatch: \"%s\" was not mapped (%s)\n", titles[next].c_str(),
                     ended ? "the program ended" : "time-out");
        return 1;
    }
    return 0;
}
