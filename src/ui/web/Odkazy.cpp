/*
 * Keeps an editable list of links belonging to one object, picked by Co and Kod, and opens the
 * current link in the web-page window. Zobraz is the way in: it narrows the table to that object,
 * stops at the default link and then opens it, shows the list, or both. Co, Kod and Titul must be
 * set before that call, since the range, new rows and the caption are taken from them. Edits are
 * posted when a link is opened, when the window loses activation and when it closes.
 */
#include "ui/web/Odkazy.h"

#include "domain/web/WebSazeni.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "store/DataVse.h"
#include "store/Nastaveni.h"
#include "store/Session.h"
#include "ui/FormRegistry.h"
#include "ui/common/GridLook.h"
#include "ui/common/Openers.h"
#include "ui/web/wwwin.h"

#include <QEvent>
#include <QUrl>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TOdkazyInt::TOdkazyInt(Session& S, QWidget* parent) : TForm(parent), S_(S)
{
    setObjectName(QStringLiteral("OdkazyInt"));
    setCaption(QStringLiteral("Odnośnik do Internetu"));
    resize(576, 204);
    TOdk.setDatabase(S_.Data ? &S_.Data->DBZon : nullptr);
    TOdk.setTableName(QStringLiteral("Odkazy"));
    TOdk.setOwner(this);
    // A new row gets the pair the range is set on; without it the row would fall outside the range
    // and not show in this list.
    TOdk.onNewRecord = [this](zdb::Table& t) {
        t.field(QStringLiteral("Co")).setInt(Co);
        t.field(QStringLiteral("Kod")).setInt(Kod);
    };
    TOdk.beforePost = [](zdb::Table& t) {
        zdb::Field& url = t.field(QStringLiteral("URL"));
        url.setString(StoredLinkUrl(url.asString()));
    };

    auto* v = new QVBoxLayout(this);
    Mriz = new DataGrid(this);
    Mriz->setObjectName(QStringLiteral("Mriz"));
    Mriz->setColumns({{QStringLiteral("Popis"), QStringLiteral("Popis"), 150, Qt::AlignLeft, true, false, {}},
                      {QStringLiteral("URL"), QStringLiteral("URL"), 320, Qt::AlignLeft, true, false, {}},
                      {QStringLiteral("Default"), QStringLiteral("Akt."), 40, Qt::AlignCenter, true, false, {}}});
    Mriz->setEditable(true);
    ApplyDBGridLook(*Mriz);
    v->addWidget(Mriz, 1);
    auto* b = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Otwórz odnośnik"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Usuń odnośnik"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Wstecz"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    b->addStretch();
    b->addWidget(BitBtn3);
    v->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(Mriz, &QAbstractItemView::doubleClicked, this, [this] { BitBtn1Click(); });
    FormCreate();
}

TOdkazyInt::~TOdkazyInt() = default;

// With Klikej and at least one link, the link is opened and the list is not shown from here. With
// Klikej and no links, the click does nothing and the list appears, ready for a first entry.
// Without Klikej the list is shown.
void TOdkazyInt::Zobraz(bool Klikej)
{
    if (!TOdk.active())
        TOdk.open();
    TOdk.cancelRange();
    // The first two key parts are pinned to the object and the third runs free from 0 to
    // 999999999.
    TOdk.setRange({Co, Kod, 0}, {Co, Kod, 999999999});
    setCaption(QStringLiteral("Odkazy na Internet - ") + Titul);
    Mriz->setTable(&TOdk);
    TOdk.first();
    // The loop leaves the table on the first row marked Default, because BitBtn1Click opens the
    // current row.
    bool found = false;
    for (; !TOdk.eof(); TOdk.next()) {
        if (TOdk.field(QStringLiteral("Default")).asBool()) {
            found = true;
            break;
        }
    }
    if (!found)
        TOdk.first();
    Mriz->refresh();
    const bool empty = TOdk.isEmpty();
    if (Klikej)
        BitBtn1Click();
    // Tested after the click, which may just have made the window.
    if (TWWWInfo* w = WebOkna(S_).WebPageWindow; w && FormularVytvoren(WWWInfoFormNumber))
        w->PanOdkaz->setVisible(true);
    if (!Klikej || empty)
        Show();
}

namespace {
// A stored link is a web page: stored without a scheme, or with http or https. Anything else
// (file:, javascript:, a program's scheme) would let a link run or read what it names.
bool WebovaAdresa(const QString& url)
{
    if (!url.contains(QStringLiteral("://")) && !url.contains(QLatin1Char(':')))
        return true;
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme.isEmpty())
        return true;
    // "www.example.org:8080/x" parses its host as the scheme; a dotted scheme is a host.
    if (!url.contains(QStringLiteral("://")) && scheme.contains(QLatin1Char('.')))
        return true;
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
}  // namespace

void TOdkazyInt::BitBtn1Click()
{
    if (!TOdk.active() || TOdk.isEmpty() || !TOdk.hasRow())
        return;
    // Posting first runs beforePost, so the address read below is the stored form and not what was
    // typed.
    postPending();
    const QString url = TOdk.field(QStringLiteral("URL")).asString();
    if (!WebovaAdresa(url)) {
        MessageDlg(QString::fromUtf8("Odkaz \"%1\" není adresa webové stránky (http nebo https) a nebude otevřen.").arg(url),
                   mtWarning, {mbOK});
        return;
    }
    TWWWInfo* w = WebOkna(S_).WebPageWindow;
    // The existing web window is reused only while its form number still counts as created.
    if (!w || !FormularVytvoren(WWWInfoFormNumber))
        w = NoveWebPageWindow(S_);
    w->URL = url;
    w->UkazURL();
    if (!S_.Settings.UzijProhlizec) {
        w->Show();
        w->ExtOdkazCo = Co;
        w->ExtOdkazKod = Kod;
        w->ExtOdkazTXT = Titul;
    }
}

void TOdkazyInt::BitBtn2Click()
{
    if (!TOdk.active() || TOdk.isEmpty() || !TOdk.hasRow())
        return;
    if (MessageDlg(QStringLiteral("Opravdu chcete vymazat odkaz?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    TOdk.remove();
    Mriz->refresh();
}

void TOdkazyInt::BitBtn3Click() { Close(); }

void TOdkazyInt::postPending()
{
    try {
        if (TOdk.active() && TOdk.editing())
            TOdk.post();
    } catch (...) {
        // A row that cannot be stored stays in edit; the user sees it in the grid.
    }
}

void TOdkazyInt::FormShow()
{
    // The table is closed here when the window was closed but kept and is shown again without
    // Zobraz.
    if (!TOdk.active()) {
        TOdk.open();
        TOdk.setRange({Co, Kod, 0}, {Co, Kod, 999999999});
    }
    if (Mriz->table() != &TOdk)
        Mriz->setTable(&TOdk);
    Mriz->refresh();
}

void TOdkazyInt::changeEvent(QEvent* e)
{
    // The event comes on gaining activation as well as on losing it; only the loss posts the row.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow())
        postPending();
    TForm::changeEvent(e);
}

void TOdkazyInt::FormClose(TCloseAction& action)
{
    postPending();
    // The grid lets go of the table before it closes.
    Mriz->setTable(nullptr);
    TOdk.close();
    if (S_.Settings.UvolnitOkna) {
        action = caFree;
        OdznacFormular(OdkazyIntFormNumber);
    }
}

void RegisterOdkazyForm()
{
    // Ses() is called when the form is made, not at registration.
    RegisterFormFactory(OdkazyIntFormNumber, [] { return new TOdkazyInt(Ses()); });
}
