/*
 * Checks how the folder tree handles focus and key presses inside a form of four widgets. Tab
 * passing through the tree must choose no folder. A key that moves within the tree must choose the
 * folder it lands on. The line edit box records each chosen path through folderChosen.
 */
#include "platform/ui/FolderTree.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pf::ui;

// Tab passing through the tree chooses no folder; a key that moves in it
// chooses the folder it lands on.
TEST(FolderTree, TabPassingThroughChoosesNoFolder)
{
    QWidget form;
    auto *box = new QLineEdit(&form);
    auto *drives = new QComboBox(&form);
    auto *view = new QTreeView(&form);
    auto *after = new QLineEdit(&form);
    FolderTree tree(drives, view);
    QObject::connect(&tree, &FolderTree::folderChosen, box, &QLineEdit::setText);
    tree.start();
    form.show();
    // The tree fills its rows after start(), so the test polls until the root shows more than one
    // row. Without that, Down could find nothing to move to.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 1; }));

    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Tab);
    ASSERT_EQ(form.focusWidget(), view);
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), after);
    EXPECT_EQ(box->text(), QString());

    QTest::keyClick(after, Qt::Key_Backtab);
    ASSERT_EQ(form.focusWidget(), view);
    // Down moves the current index off its first row. The folder it lands on is the one folderPath
    // gives for the current index.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_NE(box->text(), QString());
    EXPECT_EQ(box->text(), tree.folderPath(view->currentIndex()));
}
