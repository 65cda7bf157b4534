// Where the program's questions open: over the window that has the focus, and on top with a
// window that stays on top (a timing screen), never behind it over the main window.

#include "widgets/QtPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// What a modal prompt looked like once it showed; it is then cancelled.
struct SeenPrompt {
    bool Shown = false;
    QWidget *Owner = nullptr;
    bool OnTop = false;
};

// Makes a window the active one, as a window manager does; the offscreen platform activates only
// the first window of a test.
void Activate(QWidget *window)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

SeenPrompt Look(const std::function<void()> &ask)
{
    SeenPrompt seen;
    std::function<void()> look;
    int tries = 0;
    look = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (++tries < 200)
                QTimer::singleShot(10, look);
            return;
        }
        seen.Shown = true;
        seen.Owner = modal->parentWidget();
        seen.OnTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    };
    QTimer::singleShot(0, look);
    ask();
    return seen;
}

class QtPromptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainWindow.setWindowTitle(QStringLiteral("Main"));
        mainWindow.resize(400, 300);
        mainWindow.show();
        screen.setWindowTitle(QStringLiteral("Single Course Timing"));
        screen.resize(300, 200);
        edit = new QLineEdit(&screen);
        screen.show();
        Activate(&screen);
        edit->setFocus();
        QApplication::processEvents();
    }

    QWidget mainWindow;
    QWidget screen{nullptr, Qt::Window | Qt::WindowStaysOnTopHint};
    QLineEdit *edit = nullptr;
    QtPrompts prompts{&mainWindow};
};

TEST_F(QtPromptsTest, EveryKindOfPromptOpensRaisedOverTheFocusedWindowThatStaysOnTop)
{
    const struct {
        const char *kind;
        std::function<void(QtPrompts &)> ask;
    } cases[] = {
        {"message", [](QtPrompts &p) { p.showMessage(QStringLiteral("Timing Log Cleared"), PromptKind::Information); }},
        {"question",
         [](QtPrompts &p) { p.confirmYesNo(QStringLiteral("S\r\rBib not found, create ?"), PromptButton::Yes); }},
        {"input",
         [](QtPrompts &p) {
             QString bib;
             p.inputQuery(QStringLiteral("Find"), QStringLiteral("Bib to find :"), bib);
         }},
        {"limited input",
         [](QtPrompts &p) {
             QString value;
             p.inputQueryLimited(QStringLiteral("Port"), QStringLiteral("Port"), value, 5);
         }},
    };
    for (const auto &c : cases) {
        const SeenPrompt seen = Look([&] { c.ask(prompts); });
        ASSERT_TRUE(seen.Shown) << c.kind;
        EXPECT_EQ(seen.Owner, &screen) << c.kind << ": over the screen with the focus, not the main window";
        EXPECT_TRUE(seen.OnTop) << c.kind << ": a screen that stays on top would hide it";
        Activate(&screen);
        edit->setFocus();
    }
}

TEST_F(QtPromptsTest, APromptOverAnOrdinaryWindowIsNotMadeToStayOnTop)
{
    QWidget other;
    auto *field = new QLineEdit(&other);
    other.show();
    Activate(&other);
    field->setFocus();
    const SeenPrompt seen = Look([&] { prompts.confirmYesNo(QStringLiteral("Sort first ?")); });
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Owner, &other);
    EXPECT_FALSE(seen.OnTop);
}

} // namespace
