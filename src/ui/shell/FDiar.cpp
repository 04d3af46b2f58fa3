/*
 * Keeps one text note per day in the TabDiar table and edits the notes a week at a time. The free
 * functions work out the Monday, build the day labels, trim texts and decide whether a day's row
 * is added, changed or removed. The window adds to them only PrvniDatum and seven edits, where
 * edit i belongs to day PrvniDatum + i; loading and storing both rest on that pairing. Without
 * session data the week is shown empty and nothing is stored.
 */
#include "ui/shell/FDiar.h"

#include "ui/FormRegistry.h"
#include "store/DataVse.h"
#include "platform/db/Table.h"
#include "platform/text/Text.h"
#include "platform/ui/PushButtons.h"
#include "platform/text/Clock.h"
#include "ui/shell/Napoveda.h"
#include "store/Session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

double PondeliTydne(double den)
{
    // Drops the time of day, so the result is a whole day number that can be compared exactly.
    const double d = std::floor(den);
    // dayOfWeek: 1 = Sunday .. 7 = Saturday.
    const int dow = ztext::dayOfWeek(d);
    // Monday is 2, so a Wednesday (4) goes back two days. A Sunday (1) would give d + 1, the
    // Monday after it, and therefore has its own branch.
    return dow == 1 ? d - 6 : d - (dow - 2);
}

QString PopisDneDiare(double den)
{
    const QDate date = ztext::dayToDate(den);
    // QDate counts weekdays from Monday = 1, as QLocale expects; the numbers of ztext::dayOfWeek
    // would name the wrong day here.
    const QLocale cs(QLocale::Czech, QLocale::CzechRepublic);
    return cs.standaloneDayName(date.dayOfWeek(), QLocale::LongFormat) + QLatin1Char('\n')
        + QStringLiteral("%1.%2 %3")
              .arg(date.day())
              .arg(cs.monthName(date.month(), QLocale::LongFormat))
              .arg(date.year());
}

QString TextZDiare(const QString& ulozeny)
{
    QString text = ulozeny;
    // Only zero characters at the end go, however many there are; one inside the text stays.
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

QString OrizniTextDiare(const QString& text)
{
    // Mixed endings go in one pass: "ab", a blank and two line breaks shrink from 5 characters to
    // 2. Leading blanks and tabs are kept.
    qsizetype n = text.size();
    while (n > 0 && (text[n - 1] == u'\n' || text[n - 1] == u'\r' || text[n - 1] == u' '))
        --n;
    return text.left(n);
}

QString NactiDenDiare(TData& data, double den)
{
    if (!data.DiarJeNeco(den, false))
        return {};
    // Reads the row on which the successful DiarJeNeco left the table, so nothing may move TabDiar
    // in between.
    return TextZDiare(data.TabDiar.field(QStringLiteral("TXT")).asString());
}

void UlozDenDiare(TData& data, double den, const QString& text)
{
    // Trimmed before any decision, so a day holding only blanks and line breaks counts as empty
    // and loses its row.
    const QString poznamka = OrizniTextDiare(text);
    zdb::Table& t = data.TabDiar;
    if (data.DiarJeNeco(den, false)) {
        if (poznamka.isEmpty()) {
            t.remove();
            return;
        }
        if (TextZDiare(t.field(QStringLiteral("TXT")).asString()) == poznamka)
            return;   // unchanged; an edit would only rewrite the row
        t.edit();
    } else {
        if (poznamka.isEmpty())
            return;
        t.append();
        // Set for a new row only: changing an existing note leaves its flag as it was.
        t.field(QStringLiteral("Zobrazeno")).setBool(false);
    }
    t.field(QStringLiteral("Datum")).setFloat(den);
    // Plain text: no zero byte after it.
    t.field(QStringLiteral("TXT")).setString(poznamka);
    t.post();
}

TDiar::TDiar(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("Diar"));
    setCaption(QStringLiteral("Notatnik"));
    HelpContext = 14;
    resize(560, 620);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    // The index is the distance from Monday, while the object names count from 1: Den[0] is
    // "Den1".
    for (int i = 0; i < 7; ++i) {
        Den[i] = new QLabel(this);
        Den[i]->setObjectName(QStringLiteral("Den%1").arg(i + 1));
        Den[i]->setMinimumWidth(120);
        Memo[i] = new QPlainTextEdit(this);
        Memo[i]->setObjectName(QStringLiteral("Memo%1").arg(i + 1));
        grid->addWidget(Den[i], i, 0, Qt::AlignTop);
        grid->addWidget(Memo[i], i, 1);
    }
    layout->addLayout(grid, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const QString& text, void (TDiar::*handler)()) {
        return zui::AddPushButton(this, buttons, name, text, handler);
    };
    BZpet = button("BZpet", QStringLiteral("Ostatnia"), &TDiar::BZpetClick);
    BDalsi = button("BDalsi", QStringLiteral("Następne"), &TDiar::BDalsiClick);
    buttons->addStretch(1);
    BOK = button("BOK", QStringLiteral("OK"), &TDiar::BOKClick);
    BPomoc = button("BPomoc", QStringLiteral("Pomoc"), &TDiar::BPomocClick);
    layout->addLayout(buttons);
    FormCreate();
}

void TDiar::FormShow()
{
    PrvniDatum = PondeliTydne(Today());
    UkazTyden();
}

void TDiar::FormClose(TCloseAction& action)
{
    // Closing without "OK" stores the week too. After "OK" this is a second pass, which finds the
    // texts unchanged and writes nothing.
    UlozTyden();
    action = caFree;
}

void TDiar::UkazTyden()
{
    // Read once, so all seven days are compared with the same date even around midnight.
    const double dnes = Today();
    for (int i = 0; i < 7; ++i) {
        const double d = PrvniDatum + i;
        Den[i]->setText(PopisDneDiare(d));
        QPalette pal = Memo[i]->palette();
        pal.setColor(QPalette::Base, d == dnes ? QColor(Qt::white) : palette().color(QPalette::Button));
        Memo[i]->setPalette(pal);
        Memo[i]->setPlainText(Ses().Data ? NactiDenDiare(*Ses().Data, d) : QString());
    }
}

void TDiar::UlozTyden()
{
    // A window never shown has no week to store.
    if (!Ses().Data || PrvniDatum == 0)
        return;
    for (int i = 0; i < 7; ++i)
        UlozDenDiare(*Ses().Data, PrvniDatum + i, Memo[i]->toPlainText());
}

void TDiar::BZpetClick()
{
    // Must come before the date moves: afterwards the texts still in the edits would be stored
    // under the days of the other week.
    UlozTyden();
    PrvniDatum -= 7;
    UkazTyden();
}

void TDiar::BDalsiClick()
{
    UlozTyden();
    PrvniDatum += 7;
    UkazTyden();
}

void TDiar::BOKClick()
{
    UlozTyden();
    Close();
}

void TDiar::BPomocClick()
{
    // The topic number is the same as HelpContext in the constructor; change both together.
    if (Napoveda)
        Napoveda->UkazTema(14);
}

void RegisterDiarForm()
{
    RegisterFormFactory(DiarFormNumber, [] { return new TDiar; });
}
