#include "ui/common/UrlLblU.h"

#include "store/WebText.h"
#include "ui/common/WebText.h"

TUrlLabel::TUrlLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setCursor(Qt::PointingHandCursor);
    // The link goes through our opener, never straight to the desktop.
    setOpenExternalLinks(false);
    connect(this, &QLabel::linkActivated, this, [this](const QString&) { Click(); });
}

TUrlLabel::TUrlLabel(const QString& text, const QString& url, QWidget* parent) : TUrlLabel(parent)
{
    caption_ = text;
    url_ = url;
    refresh();
}

void TUrlLabel::setUrl(const QString& url)
{
    url_ = url;
    refresh();
}

void TUrlLabel::setCaption(const QString& caption)
{
    caption_ = caption;
    refresh();
}

void TUrlLabel::refresh()
{
    setText(QStringLiteral("<a href=\"%1\">%2</a>")
                 .arg(url_.toHtmlEscaped(), (caption_.isEmpty() ? url_ : caption_).toHtmlEscaped()));
    setToolTip(url_);
}

bool TUrlLabel::Click()
{
    emit clicked();
    return OpenUrl(url_);
}
