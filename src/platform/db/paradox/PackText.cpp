// Text written into pack files: Windows-1250, which every installation reads, with the letters
// it lacks in their closest form.
#include "platform/db/paradox/Paradox.h"
#include "platform/text/Text.h"

#include <QString>
#include <bitset>
#include <memory>
#include <mutex>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace zdb::px {

namespace {

// The characters Windows-1250 holds (all of them lie below U+10000).
const std::bitset<0x10000>& inCp1250()
{
    static const std::bitset<0x10000> set = [] {
        std::bitset<0x10000> s;
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        for (const QChar c : ztext::fromCp1250(all))
            s.set(c.unicode());
        return s;
    }();
    return set;
}

bool fits(const QString& s)
{
    for (const QChar c : s)
        if (c.isSurrogate() || !inCp1250().test(c.unicode()))
            return false;
    return !s.isEmpty();
}

// ICU's rules for Latin letters without an ASCII form of their own (ø, Æ, þ, ŋ ...); one for the
// process, used by one caller at a time.
QString latinAscii(const QString& s)
{
    static std::mutex lock;
    static std::unique_ptr<icu::Transliterator> rules;
    static bool tried = false;
    const std::lock_guard<std::mutex> guard(lock);
    if (!tried) {
        tried = true;
        UErrorCode err = U_ZERO_ERROR;
        rules.reset(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, err));
        if (U_FAILURE(err))
            rules.reset();
    }
    if (!rules)
        return s;
    icu::UnicodeString u(reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()));
    rules->transliterate(u);
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

// The closest form of a character Windows-1250 lacks: its marks left off one by one from the last
// (ấ -> â, ñ -> n), else the Latin rules (ø -> o, Æ -> AE), else "?". A mark that no letter
// before it takes is left off.
QString closeForm(const QString& ch)
{
    if (ch.size() == 1 && ch[0].isMark())
        return {};
    QString d = ch.normalized(QString::NormalizationForm_D);
    while (d.size() > 1 && d.back().isMark()) {
        d.chop(1);
        const QString c = d.normalized(QString::NormalizationForm_C);
        if (fits(c))
            return c;
    }
    const QString latin = latinAscii(ch);
    if (latin != ch && fits(latin))
        return latin;
    return QStringLiteral("?");
}

}  // namespace

bool encodePackText(const QString& original, QByteArray& out)
{
    out = ztext::toCp1250(original);
    // Every character fits when the conversion made no "?" of its own.
    if (out.count('?') == original.count(QLatin1Char('?')))
        return true;
    // Letters written with separate marks are joined first (e + ́ is é, which fits).
    const QString text = original.normalized(QString::NormalizationForm_C);
    QString close;
    close.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate() && inCp1250().test(c.unicode())) {
            close += c;
            continue;
        }
        const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        close += closeForm(text.mid(i, n));
        i += n - 1;
    }
    out = ztext::toCp1250(close);
    return close == text;
}

void TextChanges::add(const QString& text, const QString& written)
{
    if (seen_.contains(text))
        return;
    seen_.insert(text);
    list_.push_back({text, written});
}

void TextChanges::add(const TextChanges& other)
{
    for (const TextChange& c : other.list_)
        add(c.text, c.written);
}

}  // namespace zdb::px
