#pragma once
// A label showing one field of the program's version block after its caption. The block is a
// build-time table (the program file of this system carries no Windows version resource).
#include <QLabel>
#include <QString>

enum class TInfoCategory {
    icVersion,
    icShortVersion,
    icCompanyName,
    icFileDescription,
    icInternalName,
    icLegalCopyright,
    icLegalTrademarks,
    icOriginalFilename,
    icProductName,
    icComments,
};

// One value of the version block; empty when the block does not hold it.
QString VersionInfoValue(TInfoCategory category);

class TVersionView : public QLabel {
    Q_OBJECT
public:
    explicit TVersionView(QWidget* parent = nullptr);
    TVersionView(const QString& caption, TInfoCategory category, QWidget* parent = nullptr);

    TInfoCategory InfoCategory() const { return category_; }
    void setInfoCategory(TInfoCategory category);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The text drawn: caption, a blank and the value ("Neznámo" when the block lacks it); the
    // value alone without a caption.
    QString GetLabelText() const;
    QString FVersionText;

private:
    void refresh();
    QString caption_;
    TInfoCategory category_ = TInfoCategory::icVersion;
};
