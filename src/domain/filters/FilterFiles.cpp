/*
 * Loads and saves filter files and reads the binary team lists that filters refer to by name.
 * NactiFiltr and UlozFiltr walk the same key table, TFilterModel::FileKeys, and each key's codec
 * decides how a control's value becomes file text and back, so a change to one codec branch must
 * be made in both. Loading applies the keys in table order and runs the handlers of changed
 * controls along the way, gathering their reactions for the caller. File names are reduced or
 * checked so that they stay within the filters folder.
 */
#include "domain/filters/FilterFiles.h"

#include "platform/ini/IniFile.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

QString FileInFiltersFolder(const QString& folder, const QString& name)
{
    QString bare = name.trimmed();
    // Both kinds of slash count, whichever comes last: "C:\listy/a.tym" becomes "a.tym".
    const qsizetype cut = std::max(bare.lastIndexOf(QLatin1Char('/')), bare.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        bare = bare.mid(cut + 1);
    if (bare.contains(QLatin1Char(':')))  // a drive ("C:x.tym") or a stream
        bare = bare.mid(bare.lastIndexOf(QLatin1Char(':')) + 1);
    // Cutting can expose new spaces, as in "listy/ ..", so the name is trimmed again before the
    // test for dots. An empty result tells the caller that no usable name was left.
    bare = bare.trimmed();
    if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String(".."))
        return {};
    return folder + QLatin1Char('/') + bare;
}

TVahyFiltru VahyFiltru(const QString& path)
{
    TVahyFiltru v;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return v;
    const IniFile ini(path);
    v.Plus = ini.readInteger(QStringLiteral("Celkem"), QStringLiteral("VahaPlus"), 1);
    v.Minus = ini.readInteger(QStringLiteral("Celkem"), QStringLiteral("VahaMinus"), -1);
    return v;
}

// The second numbers of the pairs, each once, in order of first appearance: (1,5), (2,7), (3,5)
// give 5, 7.
QList<int> TSeznamTymu::Tymy() const
{
    QList<int> r;
    QSet<int> seen;
    for (const auto& p : Dvojice)
        if (!seen.contains(p.second)) {
            seen.insert(p.second);
            r << p.second;
        }
    return r;
}

// The flags tell the outcomes apart: Existuje alone means the file is there but could not be read,
// and Precten is set only after the whole file was read without error. An empty file counts as
// read, with no pairs.
TSeznamTymu NactiSeznamTymu(const QString& path)
{
    TSeznamTymu s;
    if (path.isEmpty())
        return s;
    QFile f(path);
    s.Existuje = f.exists();
    if (!s.Existuje || !f.open(QIODevice::ReadOnly))
        return s;
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return s;
    s.Precten = true;
    // A pair takes 8 bytes, two little-endian 32-bit numbers. A file of 20 bytes is marked
    // damaged, yet its two whole pairs are still returned and the last 4 bytes are ignored.
    s.Poskozen = data.size() % 8 != 0;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    for (qsizetype i = 0; i + 8 <= data.size(); i += 8)
        s.Dvojice.append({qFromLittleEndian<qint32>(p + i), qFromLittleEndian<qint32>(p + i + 4)});
    return s;
}

namespace {

// A decimal control's text in the current decimal separator.
QString decimalText(double value, TFilterCodec codec)
{
    return codec == TFilterCodec::G10 ? ztext::formatFloat(QStringLiteral("0.0"), value) : ztext::floatToStr(value);
}

// A team list is named by a bare file name in the filters folder; anything else is dropped.
bool isBareFileName(const QString& name)
{
    // An empty name passes, so a filter without a team list loads without a message.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'))
           && name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

TNacteniFiltru NactiFiltr(const QString& path, TFilterModel& model)
{
    TNacteniFiltru r;
    // A path that does not exist is no error: loading goes on with the keys' defaults. One that
    // exists but cannot be opened ends here, before the model is touched. The trial handle closes
    // with this block, before IniFile reads the path.
    if (QFileInfo::exists(path)) {
        QFile f(path);
        if (QFileInfo(path).isDir() || !f.open(QIODevice::ReadOnly)) {
            r.Precten = false;
            r.Zpravy << QStringLiteral("Filtr „%1“ nelze přečíst.").arg(QFileInfo(path).fileName());
            return r;
        }
    }
    const IniFile ini(path);
    // Runs a control's handler and merges what it asks for: a reaction requested once stays
    // requested, and each handler is listed once however many controls share it. Handlers run
    // inside the loop, so they see the controls of later keys still at their earlier values.
    auto fire = [&](const TFilterControl* c) {
        const TFilterReaction x = model.Obsluz(c->handler, QLatin1String(c->name));
        if (c->handler != TFilterHandler::None && !r.Obsluhy.contains(c->handler))
            r.Obsluhy << c->handler;
        r.Reakce.PovolTenis |= x.PovolTenis;
        r.Reakce.UkazZapasuTymu |= x.UkazZapasuTymu;
        r.Reakce.AnalyzovatKurzy |= x.AnalyzovatKurzy;
        r.Reakce.VzajemneZnovu |= x.VzajemneZnovu;
        r.Reakce.UkazProti |= x.UkazProti;
        r.Reakce.ZmenaProti |= x.ZmenaProti;
        r.Reakce.TenisVynechatVypnuto |= x.TenisVynechatVypnuto;
    };
    for (const TFilterKey& k : TFilterModel::FileKeys()) {
        const TFilterControl* c = k.control;
        const QString name = QLatin1String(c->name);
        const bool present = ini.valueExists(k.section, k.key);
        // Keys marked current have no fixed default; when the file lacks them, the control keeps
        // what it holds.
        if (!present && k.current)
            continue;
        const QString text = present ? ini.readString(k.section, k.key).trimmed() : k.def;
        // The value the key gives: the file's number, or the default when it is none.
        const int def = k.current ? model.Value(name).toInt() : ztext::strToIntDef(k.def, 0);
        const int number = ztext::strToIntDef(text, def);
        const QVariant before = model.Value(name);
        switch (k.codec) {
        case TFilterCodec::B:
            // Radio buttons skip the comparison at the end of the loop. Only a button that is
            // switched on, and for which SetRadio returns true, runs its handler, so switching one
            // off triggers nothing.
            if (c->kind == TFilterKind::Radio) {
                if (model.SetRadio(name, number != 0) && number != 0)
                    fire(c);
                continue;
            }
            model.SetValue(name, number != 0);
            break;
        case TFilterCodec::I:
        case TFilterCodec::X:
            model.SetValue(name, number);
            break;
        case TFilterCodec::G10:
            // The file holds tenths as a whole number: 25 becomes 2.5 in the control.
            model.SetValue(name, decimalText(number / 10.0, k.codec));
            break;
        case TFilterCodec::K100:
            model.SetValue(name, decimalText(number / 100.0, k.codec));
            break;
        case TFilterCodec::S:
            if (isBareFileName(text)) {
                model.SetValue(name, text);
            } else {
                r.Zpravy << QStringLiteral("Seznam týmů „%1“ není jméno souboru ve složce filtrů; filtr ho nepoužije.")
                                .arg(text);
                model.SetValue(name, QString());
            }
            break;
        case TFilterCodec::D: {
            double day = 0;
            if (!ztext::tryParseDate(text, day))
                continue;  // an empty or invalid date leaves the picker as it is
            model.SetValue(name, day);
            break;
        }
        }
        // Handlers run only for a value that really changed, which is why the old one was taken
        // before the switch.
        if (model.Value(name) != before)
            fire(c);
    }
    // Cleared after the last handler has run, so a freshly loaded filter does not count as edited.
    model.ZmenaHodnot = false;
    model.ZvyrazniZalozky();
    r.Reakce.PovolTenis = true;
    r.Reakce.UkazZapasuTymu = true;
    return r;
}

bool UlozFiltr(const QString& path, const TFilterModel& model, QString* chyba)
{
    IniFile ini(path);
    // The old contents are dropped first, so keys no longer in the table do not survive in an
    // overwritten file.
    for (const QString& s : ini.sections())
        ini.eraseSection(s);
    ini.setUtf8(false);
    // Every key is written, even one equal to its default, so a later change of defaults does not
    // alter saved filters.
    for (const TFilterKey& k : TFilterModel::FileKeys()) {
        const QVariant v = model.Value(QLatin1String(k.control->name));
        switch (k.codec) {
        case TFilterCodec::B:
            ini.writeInteger(k.section, k.key, v.toBool() ? 1 : 0);
            break;
        case TFilterCodec::I:
        case TFilterCodec::X:
            ini.writeInteger(k.section, k.key, v.toInt());
            break;
        case TFilterCodec::G10:
        case TFilterCodec::K100: {
            double value = 0;
            const int scale = k.codec == TFilterCodec::G10 ? 10 : 100;
            // Halves go to the even neighbour: 0.25 in tenths is 2.5 and is stored as 2. The
            // default for unreadable text is already in the file's scale and is not multiplied.
            const int n = ztext::tryStrToFloat(v.toString(), value) ? int(ztext::roundHalfEven(value * scale))
                                                                     : ztext::strToIntDef(k.def, 0);
            ini.writeInteger(k.section, k.key, n);
            break;
        }
        case TFilterCodec::S:
            ini.writeString(k.section, k.key, v.toString());
            break;
        case TFilterCodec::D:
            // A date of 0 is stored as empty text, which NactiFiltr takes as "leave the picker
            // alone".
            ini.writeString(k.section, k.key, v.toDouble() == 0 ? QString() : ztext::formatDate(v.toDouble()));
            break;
        }
    }
    if (ini.save())
        return true;
    if (chyba)
        *chyba = QStringLiteral("Filtr „%1“ nelze uložit.").arg(QFileInfo(path).fileName());
    return false;
}
