#pragma once

#include <QObject>

class QCoreApplication;
class QWidget;

// Where every window opens. Watching the whole application, it takes each top-level window at
// its first showing, closes a pop-up list that is still open under it, gives a window that
// lays its controls out at least the size its layout asks for (so nothing opens cut), keeps
// it within the screen, and centres it over the window the user is looking at. Content that
// needs more than the screen scrolls inside its window (ScrollToFit). A window that placed
// itself (an explicit move: a remembered position, a drawer against its parent) keeps its
// place as far as the screen allows; pop-ups, tool tips and the splash are left alone. Once
// the window system has shown a window, and so given its frame, it is kept within the screen
// again with that frame.
class WindowPlacer : public QObject
{
    Q_OBJECT

public:
    explicit WindowPlacer(QObject *parent = nullptr);

    // Places every window of `application` from now until it ends, a box that the start shows
    // before the main window exists or the end after it has gone as much as any other; a second
    // call leaves the one placer in place.
    static void watch(QCoreApplication *application);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The window the user is looking at, `besides` aside: the one the window system made active
    // or the program brought to the front last, while it is on screen; else the active window,
    // else the main window. A dialog that has just closed leaves no window active until the
    // window system gives the activation back, and a window just brought to the front is not
    // active yet: the window that asked counts in both cases.
    static QWidget *frontWindow(const QWidget *besides = nullptr);
    // Tells the placer that the program brings `window` to the front: it is the front window
    // from now on, before the window system has made it active.
    static void broughtToFront(QWidget *window);
    // Centres `window` over the window it belongs to (its parent's window), else over the
    // front window, else over the screen, kept on that screen.
    static void placeOverFrontWindow(QWidget *window);
    // Grows `window` to its layout's size hint where it is smaller, and shrinks it to the
    // screen's free area where it is larger; a fixed size stays.
    static void fitToContent(QWidget *window);
    // For content that has grown since its window opened (a list filled with more columns):
    // grows the window by what `control` lacks of its size hint, within the screen's free
    // area, and moves it back within that area where it now reaches past it.
    static void growToShow(QWidget *control);
    // Shrinks `window` to the screen's free area where it is larger and moves it back within
    // that area where it reaches past an edge, its frame included.
    static void keepWithinScreen(QWidget *window);
};
