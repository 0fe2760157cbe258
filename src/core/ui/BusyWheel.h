#pragma once

#include <QWidget>

class QTimer;

// The small wheel beside a window's Start that shows a run is busy (the main window's
// suggestion run, Gyrelda's wheel search): twelve spokes, the brightest one stepping round
// while the wheel is on screen, so the user sees the program working even when the progress
// bar has nothing to measure. It turns only while shown.
class BusyWheel : public QWidget
{
public:
    explicit BusyWheel(QWidget *parent = nullptr);

    static constexpr int Spokes = 12;
    // The brightest spoke, 0 to Spokes - 1.
    int phase() const { return m_phase; }

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer;
    int m_phase = 0;
};
