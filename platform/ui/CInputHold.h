#pragma once
// Work that runs long on the user-interface thread (a compile) holds the person's input
// while it lasts and lets the window live between its steps: Pump() repaints, runs
// timers and queued work, and leaves input from the window system queued until the hold
// ends. Input that reaches a window during the hold anyway is refused, and so is every
// command (see CommandTable::execute); a message box the work opens still answers.

#include <QElapsedTimer>
#include <QObject>

class CInputHold : public QObject {
    Q_OBJECT
public:
    // The window is brought up to date at most this often.
    static constexpr qint64 kPumpIntervalMs = 25;

    // Holds input from now on, on the calling (user-interface) thread.
    CInputHold();
    ~CInputHold() override;
    CInputHold(const CInputHold&) = delete;
    CInputHold& operator=(const CInputHold&) = delete;

    // Whether a hold is in place.
    static bool IsHolding();
    // The first call, and any after kPumpIntervalMs, processes pending events except
    // user input.
    void Pump();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_sincePump;
};
