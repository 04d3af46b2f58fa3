#pragma once
// A printer with a fixed page and line height that records what is drawn, and a fixture with
// its own data folder (for the template file), settings and print globals.
#include "ui/common/Tisk.h"
#include "store/Nastaveni.h"

#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

struct DrawnText {
    int page = 0;
    double x = 0, y = 0;
    QString text;
    double clipRight = 0;
    bool bold = false;
    bool italic = false;
};

struct DrawnLine {
    int page = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
};

// Every text is 10 dots a character wide and `lineHeight` high; 253 dots per inch make 1 cm
// 100 dots.
class FixedPrinter final : public PrintDevice, public PrintCanvas {
public:
    int width = 1000, height = 1000, dpi = 253, lineHeight = 60;
    bool open = false, wasAborted = false, installed = true;
    QString output;   // the PDF file asked for, empty for the printer
    int page = 0, documents = 0, ended = 0;
    QList<DrawnText> texts;
    QList<DrawnLine> lines;
    std::function<void(const QString&)> onText;   // called after each text is recorded

    bool available() const override { return installed; }
    int pageWidth() const override { return width; }
    int pageHeight() const override { return height; }
    int dpiX() const override { return dpi; }
    int dpiY() const override { return dpi; }
    QSizeF textSize(const QFont&, const QString& t) const override { return {t.size() * 10.0, double(lineHeight)}; }
    double textWidth(const QFontMetricsF&, const QString& t) const override { return t.size() * 10.0; }
    void setOutput(const QString& pdf) override { output = pdf; }
    bool beginDoc() override { open = true; wasAborted = false; page = 1; ++documents; return true; }
    void newPage() override { ++page; }
    void endDoc() override { open = false; ++ended; }
    void abort() override { wasAborted = true; open = false; }
    bool aborted() const override { return wasAborted; }
    bool printing() const override { return open; }
    int pageNumber() const override { return page; }
    PrintCanvas* canvas() override { return this; }

    void drawText(double x, double y, const QString& text, const PrintFont& font, double, double,
                  double clipRight) override
    {
        texts.append({page, x, y, text, clipRight, font.font.bold(), font.font.italic()});
        if (onText)
            onText(text);
    }
    void drawLine(int x1, int y1, int x2, int y2, int w) override
    {
        lines.append({page, x1, y1, x2, y2, w});
    }
    QStringList textsOn(int p) const
    {
        QStringList r;
        for (const DrawnText& t : texts)
            if (t.page == p)
                r.append(t.text);
        return r;
    }
    const DrawnText* find(const QString& text) const
    {
        for (const DrawnText& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
};

// Print settings and globals for one test: the template file in `folder`/Konfig, margins of
// 1 cm, no spacing, `device` as the printer, no job open; all restored when it goes.
class PrintEnvironment {
public:
    PrintEnvironment(const QString& folder, PrintDevice* device);
    ~PrintEnvironment();
    PrintEnvironment(const PrintEnvironment&) = delete;
    PrintEnvironment& operator=(const PrintEnvironment&) = delete;

private:
    QString savedData_, savedProgram_, savedConfig_;
    std::unique_ptr<TNastaveni> savedSettings_;
    PrintDevice* savedDevice_ = nullptr;
    PrintDevice* device_ = nullptr;
};

class PrintTest : public ::testing::Test {
public:
    // A column of a template: name, width in cm, alignment (0 left, 1 right, 2 centre).
    struct Col {
        QString name;
        double cm = 1.0;
        int align = 0;
        QString caption = QStringLiteral("\x01");   // "\x01": the name
        bool shown = true;
    };
    // Writes the template of `doc` with the columns; title and header printed as asked.
    static TRadekTisku saveTemplate(const QString& doc, const QList<Col>& cols, bool title = false,
                                    bool header = false);
    // A row template with the given column names (captions the same).
    static TRadekTisku row(const QString& doc, const QStringList& names);
    // Options for a run on the fixed printer: margins 1 cm (100 dots), no spacing, left.
    static TVolbyTisku options();

protected:
    void SetUp() override;
    void TearDown() override;

    // A job begun on `Co` with `v`; every row of `rows` printed (texts in column order).
    void printRows(TTisk& job, TRadekTisku Co, const QList<QStringList>& rows);

    QString path(const QString& name) const { return dir_.filePath(name); }

    FixedPrinter printer;

private:
    QTemporaryDir dir_;
    std::unique_ptr<PrintEnvironment> env_;
};
