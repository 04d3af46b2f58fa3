/*
 * Builds one frameless, slightly transparent box that serves in two ways: as a splash without an
 * OK button and as a modal dialog with one. The constructor fills the grid and keeps the button
 * hidden; UkazUvodni and UkazOProgramu then set the button and the activation attribute before
 * showing the box. FormShow fits and centres it, and an event filter on the frame and its plain
 * labels closes it on a mouse click.
 */
#include "ui/shell/OProgr.h"

#include "ui/FormRegistry.h"
#include "ui/common/UrlLblU.h"
#include "ui/common/VerView.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setCaption(QStringLiteral("O programie"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowOpacity(0.92);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    outer->addWidget(Panel1);

    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(16, 16, 16, 12);
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    // Falls back to the style's computer icon when the application has no window icon of its own.
    const QIcon icon = QApplication::windowIcon().isNull()
        ? style()->standardIcon(QStyle::SP_ComputerIcon) : QApplication::windowIcon();
    ProgramIcon->setPixmap(icon.pixmap(48, 48));
    grid->addWidget(ProgramIcon, 0, 0, 3, 1, Qt::AlignTop);

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    ProductName = label("ProductName", QStringLiteral("Zondal"));
    QFont big = ProductName->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    ProductName->setFont(big);
    VVerze = new TVersionView(QStringLiteral("Verze"), TInfoCategory::icVersion, Panel1);
    VVerze->setObjectName(QStringLiteral("VVerze"));
    Copyright = label("Copyright", QStringLiteral("Sportovní výsledky, statistiky a sázení"));
    Comments = label("Comments", QStringLiteral("Informace o programu a aktualizacích:"));
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(VVerze, 1, 1);
    grid->addWidget(Copyright, 2, 1);
    grid->addWidget(Comments, 3, 1);

    auto link = [this](const char* name, const QString& text, const char* url) {
        auto* l = new TUrlLabel(text, QLatin1String(url), Panel1);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    UrlInfo = link("UrlInfo", QStringLiteral("Informace o programu"), AboutInfoUrl);
    UrlAktualizace = link("UrlAktualizace", QStringLiteral("Informace o aktualizacích"), AboutUpdateInfoUrl);
    UrlNovinky = link("UrlNovinky", QStringLiteral("Novinky"), AboutNewsUrl);
    // mid(7) cuts the seven characters of "mailto:" from the displayed text; the link target keeps
    // them.
    UrlEmail = link("UrlEmail", QString::fromLatin1(AboutEmail).mid(7), AboutEmail);
    grid->addWidget(UrlInfo, 4, 1);
    grid->addWidget(UrlAktualizace, 5, 1);
    grid->addWidget(UrlNovinky, 6, 1);
    grid->addWidget(UrlEmail, 7, 1);

    BOK = new QPushButton(QStringLiteral("OK"), Panel1);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setVisible(false);
    grid->addWidget(BOK, 8, 0, 1, 2, Qt::AlignHCenter);
    connect(BOK, &QPushButton::clicked, this, [this] { Close(); });

    // A click anywhere on the box but a link closes it.
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(ProgramIcon),
                       static_cast<QWidget*>(ProductName), static_cast<QWidget*>(VVerze),
                       static_cast<QWidget*>(Copyright), static_cast<QWidget*>(Comments)})
        w->installEventFilter(this);

    adjustSize();
    AboutBox = this;
    FormCreate();
}

TAboutBox::~TAboutBox()
{
    // Cleared only while it still refers to this box, as one made later would have taken the
    // pointer over.
    if (AboutBox == this)
        AboutBox = nullptr;
}

void TAboutBox::FormShow()
{
    // A layout reserves no room for a hidden BOK, so the fitting size differs between splash and
    // dialog. It is computed before centring, which would otherwise work from the old size.
    adjustSize();
    CenterFormOnScreen(this);
}

void TAboutBox::UkazUvodni()
{
    BOK->setVisible(false);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    raise();
}

int TAboutBox::UkazOProgramu()
{
    // A box still up as the splash is taken down first, because the activation attribute below
    // takes effect when a window is shown, not while it is visible.
    if (isVisible())
        hide();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    BOK->setVisible(true);
    return ShowModal();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // The button is not looked at, so a release of any mouse button closes the box. Returning true
    // keeps the release from the widget itself; other events go on to TForm.
    if (event->type() == QEvent::MouseButtonRelease) {
        Close();
        return true;
    }
    return TForm::eventFilter(watched, event);
}
