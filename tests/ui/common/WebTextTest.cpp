/*
 * Checks which link targets may be handed to the system and how a top-level window is found by
 * part of its title and its class name. Opening goes through the replaceable global UrlOpener, so
 * the first test swaps in a recorder and puts the saved opener back at the end.
 */
#include "ui/common/WebText.h"

#include <QDialog>
#include <QLabel>
#include <QUrl>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WebText, OpenUrlOnlyForWebAndMail)
{
    std::vector<QUrl> opened;
    auto saved = UrlOpener;
    // The recorder refers to the local list, so it must not stay installed once this test returns.
    UrlOpener = [&](const QUrl& u) {
        opened.push_back(u);
        return true;
    };
    const struct { const char* target; bool opens; } table[] = {
        {"https://www.example.com/zapas?id=5", true},
        {"http://example.com", true},
        {"HTTP://EXAMPLE.COM/", true},
        {"mailto:info@example.com", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"notepad.exe", false},
        {"C:\\Windows\\system32\\cmd.exe", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"", false},
    };
    for (const auto& t : table) {
        opened.clear();
        EXPECT_EQ(OpenUrl(QString::fromUtf8(t.target), QString(), QString()), t.opens) << t.target;
        EXPECT_EQ(opened.size(), t.opens ? 1u : 0u) << t.target;
    }
    UrlOpener = saved;
}

TEST(WebText, FindWebWindow)
{
    QDialog a, b;
    QLabel other;
    a.setWindowTitle(QStringLiteral("Tipsport"));
    b.setWindowTitle(QStringLiteral("Tipsport SK"));
    other.setWindowTitle(QStringLiteral("Tipsport"));
    QWidget* found = FindWebWindow(QStringLiteral("Tipsport"), "QDialog");
    // Both titles contain the text, so either dialog is a right answer.
    EXPECT_TRUE(found == &a || found == &b);
    EXPECT_EQ(FindWebWindow(QStringLiteral("SK"), "QDialog"), &b);
    EXPECT_EQ(FindWebWindow(QStringLiteral("tipsport"), "QDialog"), nullptr);  // case-sensitive
    EXPECT_EQ(FindWebWindow(QStringLiteral("Fortuna"), "QDialog"), nullptr);
    QWidget* label = FindWebWindow(QStringLiteral("Tipsport"), "QLabel");
    EXPECT_EQ(label, &other);
}

}  // namespace
