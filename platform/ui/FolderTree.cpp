#include "platform/ui/FolderTree.h"

#include "platform/system/Files.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTreeView>

#include <utility>

namespace pf::ui {

FolderTree::FolderTree(QComboBox *drives, QTreeView *tree, QObject *parent)
    : QObject(parent), m_drives(drives), m_tree(tree), m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    m_tree->setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_tree->hideColumn(c);
    m_drives->addItems(pf::sys::folderRoots());
    auto chosen = [this](const QModelIndex &index) {
        if (index.isValid())
            emit folderChosen(folderPath(index));
    };
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, chosen](const QModelIndex &i) {
        if (std::exchange(m_focusPick, false))
            return;
        chosen(i);
    });
    // A click on the current folder chooses it again (after the path was
    // typed over, say).
    connect(m_tree, &QAbstractItemView::clicked, this, chosen);
    // A folder just revealed stays in view while the folders read from the
    // disk come in and are sorted around it, until the user moves the view
    // or chooses a folder.
    const auto inView = Qt::QueuedConnection;
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &FolderTree::keepRevealedInView, inView);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FolderTree::keepRevealedInView, inView);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FolderTree::keepRevealedInView, inView);
    auto moveOn = [this] { m_revealed = QPersistentModelIndex(); };
    connect(m_tree->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, moveOn);
    connect(this, &FolderTree::folderChosen, this, moveOn);
    m_tree->installEventFilter(this);
}

bool FolderTree::eventFilter(QObject *watched, QEvent *event)
{
    // Given the focus by a key while it has no current folder, the view makes
    // its first folder current: that move is passed over. A key pressed or
    // the focus gone, every move is the user's again.
    if (watched == m_tree) {
        if (event->type() == QEvent::FocusIn)
            m_focusPick = static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason
                          && !m_tree->currentIndex().isValid();
        else if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut)
            m_focusPick = false;
    }
    return QObject::eventFilter(watched, event);
}

void FolderTree::start()
{
    if (m_started)
        return;
    m_started = true;
    // The model reads a folder's entries when it is opened only once it
    // has a root path; the root of the file system holds every drive.
    m_model->setRootPath(QDir::rootPath());
    showDrive(m_drives->currentText());
}

void FolderTree::showDrive(const QString &drive)
{
    m_revealed = QPersistentModelIndex();
    if (m_started && !drive.isEmpty())
        m_tree->setRootIndex(m_model->index(drive));
}

QString FolderTree::folderPath(const QModelIndex &index) const { return m_model->filePath(index); }

void FolderTree::choose(const QString &folder)
{
    const QModelIndex i = m_model->index(folder);
    if (i.isValid()) {
        m_tree->setCurrentIndex(i);
        // The view opens the parents itself only while it is shown.
        m_tree->scrollTo(i);
    }
}

void FolderTree::reveal(const QString &folder)
{
    // Asked for by its path, the model takes in a folder it has not read
    // yet at once.
    const QModelIndex i = m_model->index(folder);
    if (!i.isValid())
        return;
    m_revealed = i;
    keepRevealedInView();
}

void FolderTree::keepRevealedInView()
{
    if (m_revealed.isValid())
        m_tree->scrollTo(m_revealed);
}

} // namespace pf::ui
