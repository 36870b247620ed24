/*
 * Tests CInputHold, a guard whose lifetime marks a hold on the person's input. While one exists,
 * IsHolding is true, QTest key and mouse input is dropped and CommandTable refuses commands.
 * Events the program sends itself, and queued work run through Pump, still go through. A dialog
 * opened during the hold still takes its answer while the window behind it does not, and input and
 * commands work again once the guard is gone.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/CInputHold.h"
#include "platform/ui/CommandTable.h"

namespace {

TEST(InputHold, ThePersonsInputIsRefusedWhileTheProgramsOwnEventsAndQueuedWorkGoOn)
{
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    bool queuedRan = false;
    {
        CInputHold hold;
        EXPECT_TRUE(CInputHold::IsHolding());
        QTest::keyClicks(&edit, QStringLiteral("typed"));
        QTest::mouseDClick(&edit, Qt::LeftButton);
        EXPECT_EQ(edit.text(), QString());
        // An event the program sends itself is no input of the person's.
        QKeyEvent own(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&edit, &own);
        EXPECT_EQ(edit.text(), QStringLiteral("x"));
        QMetaObject::invokeMethod(&edit, [&] { queuedRan = true; }, Qt::QueuedConnection);
        hold.Pump();
        // The lambda was only posted by invokeMethod, so it ran during Pump while input was still
        // held.
        EXPECT_TRUE(queuedRan);
    }
    EXPECT_FALSE(CInputHold::IsHolding());
    QTest::keyClicks(&edit, QStringLiteral("yz"));
    // The "x" sent during the hold stays and "yz" follows it once the hold ends, giving "xyz".
    EXPECT_EQ(edit.text(), QStringLiteral("xyz"));
}

TEST(InputHold, CommandsAreRefusedWhileInputIsHeld)
{
    CommandTarget target;
    int ran = 0;
    target.add(1, [&] { ++ran; });
    CommandTable table;
    table.setActive(CommandLevel::Application, &target);
    {
        const CInputHold hold;
        EXPECT_FALSE(table.execute(1));
    }
    EXPECT_TRUE(table.execute(1));
    EXPECT_EQ(ran, 1);
    // Clears the application level so the table keeps no pointer to the local target.
    table.setActive(CommandLevel::Application, nullptr);
}

// A message the held work shows must still take its answer, or the work never ends.
TEST(InputHold, ADialogOpenedDuringTheHoldStillAnswers)
{
    QWidget window;
    QLineEdit outside(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const CInputHold hold;
    QDialog dialog(&window);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    (new QVBoxLayout(&dialog))->addWidget(buttons);
    QTimer answer;
    // The timer fires every 10 ms but acts only once exec has shown the dialog.
    QObject::connect(&answer, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible())
            return;
        QTest::keyClicks(&outside, QStringLiteral("no"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    answer.start(10);
    // Should the click never arrive, the dialog ends unanswered instead of hanging.
    QTimer::singleShot(10000, &dialog, &QDialog::reject);
    // Accepted only if the OK click got through the hold; otherwise the 10-second reject ends
    // exec.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(outside.text(), QString()) << "the window behind the dialog took input";
}

} // namespace
