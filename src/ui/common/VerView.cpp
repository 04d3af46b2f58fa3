/*
 * Supplies texts about the program and a label that shows one of them. The texts are constants or
 * derived from ProgramVersion; no file is read. The label rebuilds its text when it is created and
 * when its category or caption is set, keeping a copy in FVersionText.
 */
#include "ui/common/VerView.h"

#include "store/Nastaveni.h"

QString VersionInfoValue(TInfoCategory category)
{
    const QString version = QLatin1String(ProgramVersion);
    switch (category) {
    case TInfoCategory::icVersion:
        return version;
    case TInfoCategory::icShortVersion:
        // Keeps the first two dot-separated parts: 4.2.7 gives 4.2.
        return version.section(u'.', 0, 1);
    case TInfoCategory::icCompanyName:
        return QStringLiteral("Zondal");
    case TInfoCategory::icFileDescription:
        return QStringLiteral("Sportovní výsledky, statistiky a sázení");
    case TInfoCategory::icInternalName:
        return QStringLiteral("Zondal");
    case TInfoCategory::icLegalCopyright:
        return QStringLiteral("© Zondal");
    case TInfoCategory::icOriginalFilename:
        return QStringLiteral("zondal");
    case TInfoCategory::icProductName:
        return QStringLiteral("Zondal");
    case TInfoCategory::icLegalTrademarks:
    case TInfoCategory::icComments:
        // These categories have no text, so the empty result below makes the label fall back to
        // "Neznámo".
        break;
    }
    return {};
}

TVersionView::TVersionView(QWidget* parent) : QLabel(parent)
{
    refresh();
}

TVersionView::TVersionView(const QString& caption, TInfoCategory category, QWidget* parent)
    : QLabel(parent), caption_(caption), category_(category)
{
    refresh();
}

void TVersionView::setInfoCategory(TInfoCategory category)
{
    category_ = category;
    refresh();
}

void TVersionView::setCaption(const QString& caption)
{
    caption_ = caption;
    refresh();
}

QString TVersionView::GetLabelText() const
{
    QString value = VersionInfoValue(category_);
    if (value.isEmpty())
        value = QStringLiteral("Neznámo");
    // Without a caption the value stands alone, with no leading space.
    if (caption_.isEmpty())
        return value;
    return caption_ + QLatin1Char(' ') + value;
}

void TVersionView::refresh()
{
    FVersionText = GetLabelText();
    setText(FVersionText);
}
