// File filters, names with Latin and paths with Persian names, as a
// right-to-left page paints them: each Latin run and each name whole, in the
// order it reads.
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextDirection.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The widget that shows the text: a closed combo box, its open list, a label.
QWidget *combo(std::unique_ptr<QWidget> &owner, const QString &text)
{
    auto *box = new QComboBox;
    owner.reset(box);
    box->addItem(text);
    return box;
}

QWidget *listed(std::unique_ptr<QWidget> &owner, const QString &text)
{
    auto *box = static_cast<QComboBox *>(combo(owner, text));
    box->setLayoutDirection(Qt::RightToLeft);
    box->resize(420, 30);
    box->showPopup();
    return box->view();
}

QWidget *label(std::unique_ptr<QWidget> &owner, const QString &text)
{
    owner = std::make_unique<QLabel>(text);
    return owner.get();
}

// A text box of a right-to-left page, as it is once shown, its text typed
// key by key or put there by the program.
QWidget *shownBox(std::unique_ptr<QWidget> &owner, QLineEdit *edit, const QString &text, bool typed)
{
    owner.reset(edit);
    edit->setLayoutDirection(Qt::RightToLeft);
    edit->ensurePolished();
    if (!typed)
        edit->setText(text);
    else
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    return edit;
}

QWidget *box(std::unique_ptr<QWidget> &owner, const QString &text)
{
    return shownBox(owner, new QLineEdit, text, true);
}

// A read-only one on a form styled by a style sheet.
QWidget *styledBox(std::unique_ptr<QWidget> &owner, const QString &text)
{
    auto *edit = new QLineEdit;
    edit->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; }"));
    edit->setReadOnly(true);
    return shownBox(owner, edit, text, false);
}

QWidget *cell(std::unique_ptr<QWidget> &owner, const QString &text)
{
    auto *grid = new QTableView;
    owner.reset(grid);
    auto *model = new QStandardItemModel(1, 1, grid);
    model->setItem(0, 0, new QStandardItem(text));
    grid->setModel(model);
    grid->setColumnWidth(0, 360);
    return grid;
}

QWidget *message(std::unique_ptr<QWidget> &owner, const QString &text)
{
    owner = pf::ui::messageBox(text);
    return owner->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
}

// A part as it stands from the left: Persian letters right to left.
QString shownFromLeft(const QString &part)
{
    const bool persian = std::any_of(part.begin(), part.end(), [](QChar c) { return c.direction() == QChar::DirAL; });
    QString shown = part;
    if (persian)
        std::reverse(shown.begin(), shown.end());
    return shown;
}

} // namespace

TEST(TextRuns, FiltersAndPathsShowTheirRunsWholeAndInOrder)
{
    pf::ui::installTextStyle();
    const struct {
        std::function<QWidget *(std::unique_ptr<QWidget> &, const QString &)> show;
        const char *text;
        std::vector<const char *> leftToRight; // each painted whole, in this order from the left
    } cases[] = {
        {combo, "تصاوير (*.bmp *.cur *.xpm)", {"*.bmp *.cur *.xpm", "تصاوير"}},
        {listed, "تصاوير (*.bmp *.cur *.xpm)", {"*.bmp *.cur *.xpm", "تصاوير"}},
        {combo, "پرونده هاي گزارش (*.QRP *.qrp)", {"*.QRP *.qrp", "پرونده هاي گزارش"}},
        {label, "براي پرونده .pdf بنويسيد", {"بنويسيد", ".pdf", "براي پرونده"}},
        {label, "/tmp/آرم شركت.png", {"/tmp/", "آرم شركت", ".png"}},
        {label, "/home/پروژه ها/دفترچه.pdf", {"/home/", "پروژه ها", "دفترچه", ".pdf"}},
        {combo, "/home/پروژه ها/", {"/home/", "پروژه ها"}},
        {message, "پرونده ~brvlink.tmp در پوشه", {"در پوشه", "~brvlink.tmp", "پرونده"}},
        {message, "پوشه /tmp/BackubData/~BackubData.new نگه داشته شد",
         {"نگه داشته شد", "/tmp/BackubData/~BackubData.new", "پوشه"}},
        {cell, "برج A-12 (B3)", {"A-12 (B3)", "برج"}},
        {cell, "برج A-12 (Block 3) شيراز", {"شيراز", "A-12 (Block 3)", "برج"}},
        {box, "/home/پروژه ها/تصاوير/آرم شركت.png", {"/home/", "پروژه ها", "/", "تصاوير", "/", "آرم شركت", ".png"}},
        {styledBox, "/home/پروژه ها/تصاوير", {"/home/", "پروژه ها", "/", "تصاوير"}},
        {box, "برج A-12 (Block 3)", {"A-12 (Block 3)", "برج"}},
        {box, "5-", {"-5"}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        std::unique_ptr<QWidget> owner;
        QWidget *w = c.show(owner, text);
        w->setLayoutDirection(Qt::RightToLeft);
        w->resize(420, 30);
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            EXPECT_EQ(edit->text(), text) << "the box gives back the text itself";
        }
        const QString seen = testsupport::shownFromLeft(w);
        qsizetype at = 0;
        for (const char *part : c.leftToRight) {
            const qsizetype found = seen.indexOf(shownFromLeft(QString::fromUtf8(part)), at);
            EXPECT_GE(found, at) << part << " in " << seen.toStdString();
            at = std::max(at, found);
        }
    }
}
