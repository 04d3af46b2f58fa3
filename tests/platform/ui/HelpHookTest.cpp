/*
 * Checks which topic number an F1 press hands to the installed help hook, and that a request
 * without a hook reports false. Each test installs its hook through a guard that puts the previous
 * one back at the end of the scope.
 */
#include "platform/ui/TForm.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct HookGuard {
    HookGuard(zui::HelpHook hook) : previous(zui::setHelpHook(std::move(hook))) {}
    ~HookGuard() { zui::setHelpHook(std::move(previous)); }
    zui::HelpHook previous;
};

void pressF1(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

TEST(HelpHookTest, F1AsksForTheWindowsTopicAlsoFromAChildControl)
{
    QList<int> asked;
    // Declared after the list, so the hook that captures it is gone before the list is.
    HookGuard guard([&](int topic) { asked.append(topic); });
    TForm form;
    auto* edit = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(edit);
    form.HelpContext = 58;
    pressF1(&form);
    pressF1(edit);   // the edit ignores F1, so it reaches the window
    TForm other;
    pressF1(&other);   // no topic of its own: the contents
    EXPECT_EQ(asked, QList<int>({58, 58, 1}));
}

TEST(HelpHookTest, WithoutAHookARequestIsNotHandled)
{
    HookGuard guard({});
    EXPECT_FALSE(zui::requestHelp(5));
}

}  // namespace
