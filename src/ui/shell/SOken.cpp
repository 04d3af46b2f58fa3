/*
 * Keeps a floating list of window titles, where a double click brings the windows of a title to
 * the front. RadkyTitulu presents the list widget as a SeznamTitulu, so that NactiSeznamOken can
 * refresh it. Closing the list stores the bar as the chosen form and shows it, and the menu
 * command takes the same path.
 */
#include "ui/shell/SOken.h"

#include "store/Session.h"
#include "store/Nastaveni.h"
#include "ui/shell/Okna.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

TSezOken* SezOken = nullptr;

namespace {
// Borrows the list widget without owning it; Nacti makes one for the length of a refresh.
class RadkyTitulu final : public SeznamTitulu {
public:
    explicit RadkyTitulu(QListWidget* list) : list_(list) {}
    int pocet() const override { return list_->count(); }
    QString text(int i) const override { return list_->item(i)->text(); }
    void pridej(const QString& titul) override { list_->addItem(titul); }
    // takeItem hands the item over to the caller, so it must be deleted here.
    void odeber(int i) override { delete list_->takeItem(i); }
    int vybrany() const override { return list_->currentRow(); }
    void vyber(int i) override { list_->setCurrentRow(i); }

private:
    QListWidget* list_;
};
}  // namespace

TSezOken::TSezOken(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("SezOken"));
    setCaption(QStringLiteral("Spis okien"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    resize(180, 260);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Seznam = new QListWidget(this);
    Seznam->setObjectName(QStringLiteral("Seznam"));
    layout->addWidget(Seznam);
    connect(Seznam, &QListWidget::itemDoubleClicked, this, &TSezOken::SeznamDblClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    MNaVrchu = PopupMenu1->addAction(QStringLiteral("Zawsze na górze"));
    MNaVrchu->setObjectName(QStringLiteral("MNaVrchu"));
    MNaVrchu->setCheckable(true);
    // Agrees with the stay-on-top flag above until FormShow puts in the saved setting.
    MNaVrchu->setChecked(true);
    MUkazListu = PopupMenu1->addAction(QStringLiteral("Pokaż listwę"));
    MUkazListu->setObjectName(QStringLiteral("MUkazListu"));
    connect(MNaVrchu, &QAction::triggered, this, &TSezOken::MNaVrchuClick);
    connect(MUkazListu, &QAction::triggered, this, &TSezOken::MUkazListuClick);
    Seznam->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position relative to its viewport, so the viewport has to map it
    // to the screen.
    connect(Seznam, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Seznam->viewport()->mapToGlobal(pos)); });

    SezOken = this;
    FormCreate();
}

TSezOken::~TSezOken()
{
    // Only the instance the global points to clears it, so the end of an older one does not drop a
    // newer one.
    if (SezOken == this)
        SezOken = nullptr;
}

void TSezOken::FormShow()
{
    // Setting the mark by code does not emit triggered, so MNaVrchuClick does not run.
    MNaVrchu->setChecked(Ses().Settings.ListaNaVrchu);
    Nacti();
}

void TSezOken::FormClose(TCloseAction& action)
{
    // Closing the floating list switches to the bar.
    if (Ses().Run.Closing)
        return;
    // Not reached while the program is closing, so the end of the program leaves the chosen form
    // as it was.
    Ses().Settings.Lista = true;
    if (SeznamOken)
        SeznamOken->show();
}

void TSezOken::Nacti()
{
    if (Ses().Run.Closing)
        return;
    RadkyTitulu seznam(Seznam);
    // Holds back the list's own signals while the refresh adds, removes and selects lines.
    const QSignalBlocker blocker(Seznam);
    if (NactiSeznamOken(seznam))
        ++PocetPrestaveni;
}

void TSezOken::SeznamDblClick(QListWidgetItem* item)
{
    if (item)
        UkazOknaTitulu(item->text());
}

void TSezOken::MNaVrchuClick()
{
    // A checkable action has already flipped when triggered arrives, so this reads the new state.
    Ses().Settings.ListaNaVrchu = MNaVrchu->isChecked();
    NastavNaVrchu(this, Ses().Settings.ListaNaVrchu);
}

void TSezOken::MUkazListuClick()
{
    Close();   // the close switches to the bar
}
