#pragma once
// The folder tree of a folder chooser: a drive list and a tree view over the
// folders of the chosen drive, each read from the disk as it is opened and
// watched while the tree is in use, so a folder made or removed shows.
//
// A folder is chosen by the user's own act on the tree: a click on it, or a
// key that moves to it. The folder the view makes current of itself as it
// takes the focus without one (Tab passing through) is no choice.
#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QModelIndex;
class QTreeView;

namespace pf::ui {

class FolderTree : public QObject {
    Q_OBJECT
public:
    // Fills `drives` with the places a tree starts from and gives `tree` its
    // model; nothing is read before start().
    FolderTree(QComboBox *drives, QTreeView *tree, QObject *parent = nullptr);

    // Starts reading and watching the disk and shows the chosen drive's
    // folders; once started, a call does nothing.
    void start();
    bool started() const { return m_started; }
    // The drive list's drive shown in the tree.
    void showDrive(const QString &drive);
    // The path of a folder of the tree.
    QString folderPath(const QModelIndex &index) const;
    // Makes `folder` the tree's current folder, its parents opened.
    void choose(const QString &folder);
    // Shows `folder` (one just made) at once, its parents opened and scrolled
    // into view. The current folder, the one chosen, stays current and
    // highlighted: the highlight always stands on the folder a job acts on.
    void reveal(const QString &folder);

signals:
    // The user chose a folder in the tree (moved to it or clicked it).
    void folderChosen(const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepRevealedInView();
    QComboBox *m_drives;
    QTreeView *m_tree;
    QFileSystemModel *m_model;
    bool m_started = false;
    QPersistentModelIndex m_revealed; // kept in view until the user moves on
    bool m_focusPick = false; // the view may now make a folder current of itself
};

} // namespace pf::ui
