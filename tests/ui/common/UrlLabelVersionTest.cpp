// The link label, the version label and the application-menu group.
#include "ui/common/Pm.h"
#include "ui/common/UrlLblU.h"
#include "ui/common/VerView.h"
#include "ui/common/WebText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Replaces the global UrlOpener for the life of the object, so that clicks are recorded and no
// browser starts. The opener keeps a pointer to this object, which must therefore stay in place
// until the destructor puts the saved one back.
struct OpenedUrls {
    OpenedUrls() : saved(UrlOpener)
    {
        UrlOpener = [this](const QUrl& u) {
            urls << u.toString();
            // Reports success, which is what lets Click() return true for an accepted link.
            return true;
        };
    }
    ~OpenedUrls() { UrlOpener = saved; }
    std::function<bool(const QUrl&)> saved;
    QStringList urls;
};

// Sends one left-button event synchronously, so the label has handled it on return. In Qt a
// release no longer counts its own button among those held, hence NoButton there.
void press(QWidget* w, QEvent::Type type)
{
    QMouseEvent e(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Pressing just changes the colour; the link is opened on release.
TEST(UrlLabel, OpensTheLinkOrTheCaptionAndShowsThePressedColour)
{
    OpenedUrls opened;
    // The link is empty, so the caption itself serves as the address, for opening as well as for
    // copying.
    TUrlLabel l(QStringLiteral("https://www.zondal.cz/kontakt"), QString());
    EXPECT_EQ(l.FontColor(), QColor(Qt::blue));
    EXPECT_TRUE(l.font().underline());
    press(&l, QEvent::MouseButtonPress);
    EXPECT_EQ(l.FontColor(), QColor(0x80, 0x00, 0x80));
    press(&l, QEvent::MouseButtonRelease);
    EXPECT_EQ(l.FontColor(), QColor(Qt::blue));
    EXPECT_EQ(opened.urls, QStringList{QStringLiteral("https://www.zondal.cz/kontakt")});
    l.MenuItem->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("https://www.zondal.cz/kontakt"));
    EXPECT_EQ(l.MenuItem->text(), QStringLiteral("&Copy"));

    // A link of blanks: the caption, here no address, opens nothing.
    TUrlLabel blank(QStringLiteral("Napište nám"), QStringLiteral("   "));
    EXPECT_FALSE(blank.Click());
    TUrlLabel empty(QString(), QStringLiteral("   "));
    EXPECT_FALSE(empty.Click());
    // Other schemes are refused; a long link is not cut.
    TUrlLabel file(QStringLiteral("Program"), QStringLiteral("file:///usr/bin/xterm"));
    EXPECT_FALSE(file.Click());
    const QString dlouhy = QStringLiteral("https://www.zondal.cz/") + QString(120, u'a');
    TUrlLabel longLink(QStringLiteral("Dlouhý"), dlouhy);
    EXPECT_TRUE(longLink.Click());
    EXPECT_EQ(opened.urls.last(), dlouhy);
    // One from the first label and one from the long link: the blank and refused ones did not
    // reach the opener.
    EXPECT_EQ(opened.urls.size(), 2);

    l.setClick(false);
    EXPECT_EQ(l.cursor().shape(), Qt::ArrowCursor);
}

// A caption and a value are joined by one blank, an empty caption leaves the value alone, and a
// category without a value shows "Neznámo".
TEST(VersionLabel, CaptionAndValueByTheRules)
{
    TVersionView v(QString(), TInfoCategory::icShortVersion);
    EXPECT_EQ(v.text(), QStringLiteral("9.2"));
    v.setInfoCategory(TInfoCategory::icVersion);
    v.setCaption(QStringLiteral("Verze"));
    EXPECT_EQ(v.text(), QStringLiteral("Verze 9.2.1.5"));
    TVersionView c(QStringLiteral("Poznámka:"), TInfoCategory::icComments);
    EXPECT_EQ(c.text(), QStringLiteral("Poznámka: Neznámo"));
    EXPECT_EQ(c.FVersionText, c.text());
}

TEST(ProgManGroup, CreatesAndDeletesGroupsAndItems)
{
    QTemporaryDir tmp;
    // Works below a temporary folder, which keeps the test out of the user's real menu.
    TProgMan pm(tmp.path() + QStringLiteral("/applications"));
    pm.CreateGroup(QStringLiteral("Zondal"));
    pm.AddItem(QStringLiteral("/opt/zondal/zondal"), QStringLiteral("Zondal 9"));
    const QString item = pm.ItemFile(QStringLiteral("Zondal 9"));
    ASSERT_TRUE(QFile::exists(item));
    QFile f(item);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The line break in the pattern shows that nothing follows the path.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=/opt/zondal/zondal\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Name=Zondal 9\n")));
    // A launcher the desktop's menu files under its office programs, without an icon it has not got.
    EXPECT_TRUE(text.contains(QStringLiteral("\nCategories=Office;Database;\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Icon="))) << text.toStdString();
    f.close();
    pm.DeleteItem(QStringLiteral("Zondal 9"));
    EXPECT_FALSE(QFile::exists(item));
    pm.DeleteGroup(QStringLiteral("Zondal"));
    EXPECT_FALSE(QFile::exists(tmp.path() + QStringLiteral("/applications/Zondal")));

    // Runs an action and returns the error's message, or an empty string if nothing was thrown, so
    // failures can be compared as text.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EProgManError& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { pm.DeleteItem(QStringLiteral("Nic")); }), QStringLiteral("Nemohu vymazat program Nic"));
    EXPECT_EQ(message([&] { pm.DeleteGroup(QStringLiteral("Nic")); }),
              QStringLiteral("Nemohu smazat seskupení s názvem: Nic"));
    // The name would lead out of the applications folder and is refused as a group.
    EXPECT_EQ(message([&] { pm.CreateGroup(QStringLiteral("../ven")); }), QStringLiteral("Nelze vytvořit seskupení ../ven"));
    // A folder that cannot be made (a file stands in its way).
    QFile blocker(tmp.path() + QStringLiteral("/soubor"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent is an ordinary file, so no folder can be created below it; both calls must then
    // report their own error.
    TProgMan blocked(tmp.path() + QStringLiteral("/soubor/applications"));
    EXPECT_EQ(message([&] { blocked.CreateGroup(QStringLiteral("Zondal")); }),
              QStringLiteral("Nelze vytvořit seskupení Zondal"));
    EXPECT_EQ(message([&] { blocked.AddItem(QStringLiteral("x"), QStringLiteral("Y")); }),
              QStringLiteral("Nemohu přidat program Y"));
}

}  // namespace
