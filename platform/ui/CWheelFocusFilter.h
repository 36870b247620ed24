#pragma once
// An editor whose value turns with the wheel (a combo box) takes the wheel only once the
// person has focused it. Over an editor without the focus the wheel goes on to what holds
// the editor, so a pane full of editors scrolls instead of changing the one under the
// pointer; and the wheel no longer gives such an editor the focus.

#include <QObject>

class QWidget;

class CWheelFocusFilter : public QObject {
public:
    // The filter lives as the editor's child and goes with it.
    static void Install(QWidget& editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
