/*
 * Lets the user edit a formatted template in a modal window and hands back its RTF, or nothing
 * when the change is refused. RichTextBox holds the document and remembers the RTF it was given,
 * so untouched text comes back as it was. frmRichBox::edit builds the window, fills it, runs it
 * and reads the text only when Zapisz is true. Toolbar buttons and keyboard shortcuts meet in
 * toolbarRTF_ButtonClick, which turns a key string into a richtext::Command. showSelectionFormat
 * works the other way, bringing the buttons and font boxes into line with the cursor.
 */
#include "dictionaries/frmRichBox.h"

#include "connection/UserModal.h"
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/ui/Ui.h"
#include "shell/Settings.h"
#include "shell/Twips.h"
#include "shell/mdiMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

namespace dictionaries {

namespace {

using controls::named;
using richtext::Command;
using shell::twipsToPixels;

// Positions of the toolbar's buttons the window shows the selection on.
constexpr int BoldButton = 6;
// Positions count from 1 and include the separators and both font boxes: File is 1, the font boxes
// are 3 and 4, and separators stand at 2, 5, 9 and 13. An item added to buildToolbar before
// position 14 shifts these constants.
constexpr int ItalicButton = 7;
constexpr int UnderlineButton = 8;
constexpr int LeftButton = 10;
constexpr int CenterButton = 11;
constexpr int RightButton = 12;
constexpr int BulletButton = 14;

const QString FileKey = QStringLiteral("File");

// The same key strings name the toolbar actions, pick their pictures and come out of shortcutKey,
// so a new command needs its key in each of those places. "File" and "Insert" are no formatting
// commands and give nothing here.
std::optional<Command> commandOfKey(const QString &key)
{
    static const QHash<QString, Command> commands = {
        {QStringLiteral("Bold"), Command::Bold},           {QStringLiteral("Italic"), Command::Italic},
        {QStringLiteral("Underline"), Command::Underline}, {QStringLiteral("Left"), Command::AlignLeft},
        {QStringLiteral("Center"), Command::AlignCenter},  {QStringLiteral("Right"), Command::AlignRight},
        {QStringLiteral("Bullet"), Command::Bullet},       {QStringLiteral("Indent-"), Command::IndentLess},
        {QStringLiteral("Indent+"), Command::IndentMore},
    };
    const auto found = commands.constFind(key);
    return found == commands.constEnd() ? std::nullopt : std::optional<Command>(*found);
}

// The key of the command a shortcut stands for. Only Ctrl alone and Alt alone count: Ctrl+Shift+B
// or AltGr (Ctrl+Alt) letters are text and the box's own.
QString shortcutKey(const QKeyEvent &event)
{
    // The mask drops the keypad bit, so Alt with a keypad arrow still compares equal to Alt alone.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_B:
            return QStringLiteral("Bold");
        case Qt::Key_K:
            return QStringLiteral("Italic");
        case Qt::Key_U:
            return QStringLiteral("Underline");
        case Qt::Key_L:
            return QStringLiteral("Left");
        case Qt::Key_E:
            return QStringLiteral("Center");
        case Qt::Key_R:
            return QStringLiteral("Right");
        case Qt::Key_P:
            return QStringLiteral("Bullet");
        default:
            break;
        }
    } else if (modifiers == Qt::AltModifier) {
        if (event.key() == Qt::Key_Left)
            return QStringLiteral("Indent-");
        if (event.key() == Qt::Key_Right)
            return QStringLiteral("Indent+");
    }
    return {};
}

// A size as the box shows it: Polish decimal comma.
QString sizeText(double points)
{
    // Format 'g' leaves out trailing zeros: 8.25 becomes "8,25" and 10 stays "10".
    return QString::number(points, 'g', 6).replace(u'.', u',');
}

// The number the text begins with (either decimal mark), 0 when it begins with none.
double sizeValue(const QString &text)
{
    // The pattern is anchored at the start: "10,5 pt" gives 10.5, while "pt 10" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+(?:[.,]\\d*)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).replace(u',', u'.').toDouble() : 0.0;
}

// The buttons' 16 x 16 pictures, drawn rather than shipped.
QIcon toolIcon(const QString &key)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    // Draws text lines downwards from y = 3 in steps of 3, each given as its left edge and its
    // width. {5, 9} runs from x = 5 to 14, ending level with the full line {1, 13}.
    const auto lines = [&painter](std::initializer_list<std::pair<int, int>> spans) {
        int y = 3;
        for (const auto &[x, width] : spans) {
            painter.drawLine(x, y, x + width, y);
            y += 3;
        }
    };
    if (key == u"Bold" || key == u"Italic" || key == u"Underline") {
        QFont font;
        font.setPixelSize(13);
        font.setBold(key == u"Bold");
        font.setItalic(key == u"Italic");
        font.setUnderline(key == u"Underline");
        painter.setFont(font);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, key.left(1));
    } else if (key == u"Left") {
        lines({{1, 13}, {1, 9}, {1, 13}, {1, 9}});
    } else if (key == u"Center") {
        lines({{1, 13}, {3, 9}, {1, 13}, {3, 9}});
    } else if (key == u"Right") {
        lines({{1, 13}, {5, 9}, {1, 13}, {5, 9}});
    } else if (key == u"Bullet") {
        for (int y : {4, 8, 12}) {
            painter.fillRect(1, y - 1, 3, 3, Qt::black);
            painter.drawLine(6, y, 14, y);
        }
    } else if (key == u"Indent-" || key == u"Indent+") {
        for (int y : {2, 5, 8, 11, 14})
            painter.drawLine(7, y, 14, y);
        painter.setBrush(Qt::black);
        if (key == u"Indent+")
            painter.drawPolygon(QPolygon({QPoint(1, 5), QPoint(4, 8), QPoint(1, 11)}));
        else
            painter.drawPolygon(QPolygon({QPoint(4, 5), QPoint(1, 8), QPoint(4, 11)}));
    } else if (key == FileKey) {
        painter.setBrush(QColor(230, 200, 90));
        painter.drawRect(1, 3, 5, 2);
        painter.drawRect(1, 5, 13, 9);
    } else {
        // Any key without a picture of its own gets braces; among the toolbar's buttons that is
        // "Insert".
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("{}"));
    }
    return QIcon(pixmap);
}

} // namespace

// ---- RichTextBox ----------------------------------------------------------------------------

RichTextBox::RichTextBox(QWidget *parent, Mode mode) : QTextEdit(parent)
{
    // The box's own font is the text's, so that whatever Qt takes from the widget agrees with it.
    setFont(defaultTextFont());
    // Even the blank starting document goes through install, so that typing into a box that was
    // never given text is noticed as a change.
    install(newDocument(), QString(), false);
    if (mode == Mode::ReadOnly) {
        setReadOnly(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

QFont RichTextBox::defaultTextFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

// The box as parent frees the document with it, and is also the mark by which install knows a
// document it has to delete itself.
QTextDocument *RichTextBox::newDocument()
{
    auto *document = new QTextDocument(this);
    document->setDefaultFont(defaultTextFont());
    return document;
}

void RichTextBox::install(QTextDocument *document, const QString &given, bool changed)
{
    // The box's first document belongs to its text control, which deletes it when replaced; those
    // made here belong to the box.
    const QPointer<QTextDocument> previous = QTextEdit::document();
    // The new document goes in before the old one is deleted, so the box never shows a dead one.
    // If the text control deletes the old one during this call, the QPointer turns null and the
    // delete below is skipped.
    setDocument(document);
    if (previous && previous != document && previous->parent() == this)
        delete previous.data();
    given_ = given;
    changed_ = changed;
    // Connected only now, after the callers have filled the document, so loading does not count as
    // a change. Formatting does count, because Qt reports the reformatted characters as both
    // removed and added. The connection ends with the document.
    connect(document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed > 0 || added > 0)
            changed_ = true;
    });
}

// Empty text gives a blank document, text that does not look like RTF is shown as plain text, and
// the rest goes to the reader.
richtext::ReadResult RichTextBox::setRtf(const QString &rtf)
{
    QTextDocument *document = newDocument();
    richtext::ReadResult result;
    if (!rtf.isEmpty() && !richtext::looksLikeRtf(rtf)) {
        document->setPlainText(rtf);
        result.status = richtext::ReadStatus::NotRtf;
    } else if (!rtf.isEmpty()) {
        result = richtext::readRtf(rtf, *document);
    }
    // The document is installed whatever the read status. As the given string is kept beside it,
    // rtf() returns that string in full until the user changes something, even if the reader could
    // not take it all in.
    install(document, rtf, false);
    return result;
}

QString RichTextBox::rtf() const
{
    // Writing the document out again could word the same formatting differently, so unchanged text
    // is returned exactly as given.
    if (!changed_)
        return given_;
    // Emptied (FormClear, or every character deleted): no text at all, as a new footer has.
    if (QTextEdit::document()->isEmpty())
        return QString();
    return richtext::writeRtfText(*QTextEdit::document());
}

bool RichTextBox::loadRtfFile(const QString &path)
{
    QFile file(path);
    const richtext::Limits limits;
    if (!file.open(QIODevice::ReadOnly) || file.size() > limits.maxSize)
        return false;
    // One byte more than the limit is asked for, so that a file that grew after the size test can
    // still show as too long.
    const QByteArray bytes = file.read(limits.maxSize + 1);
    // The file is read into a document of its own; on failure the pointer frees it, and the one on
    // show has not been touched.
    std::unique_ptr<QTextDocument> document(newDocument());
    if (!richtext::readRtf(bytes, *document, limits).ok())
        return false;
    // Installed as changed, with no given text: rtf() then has to write the RTF from the document
    // instead of returning the empty string.
    install(document.release(), QString(), true);
    return true;
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// ---- frmRichBox -----------------------------------------------------------------------------

frmRichBox::frmRichBox(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      rtfData(named(new RichTextBox(this), QStringLiteral("rtfData"))),
      toolbarRTF(named(new QToolBar(this), QStringLiteral("toolbarRTF"))),
      cmbFontName(named(new QComboBox(this), QStringLiteral("cmbFontName"))),
      cmbFontSize(named(new QComboBox(this), QStringLiteral("cmbFontSize"))),
      cmdZapisz(controls::pushButton(this, QStringLiteral("cmdZapisz"), QStringLiteral("Zapisz"))),
      cmdAnuluj(controls::pushButton(this, QStringLiteral("cmdAnuluj"), QStringLiteral("Anuluj"))),
      mnuWstaw(named(new QMenu(this), QStringLiteral("mnuWstaw")))
{
    setObjectName(QStringLiteral("frmRichBox"));
    setWindowTitle(QStringLiteral("Szablon"));
    setModal(true);
    cmbFontName->setAccessibleDescription(QStringLiteral("Czcionka"));
    cmbFontSize->setAccessibleDescription(QStringLiteral("Rozmiar czcionki"));
    // The order matters. showSelectionFormat needs the buttons in place before its signals are
    // connected below, and placeWindow measures the finished toolbar.
    buildToolbar();
    buildMenu();
    fillFontBoxes();

    controls::describe(rtfData, QStringLiteral("Treść szablonu"));
    rtfData->installEventFilter(this);
    // Qt's own context menu would otherwise open; with this policy the box only sends the signal
    // that showMenu answers.
    rtfData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rtfData, &QWidget::customContextMenuRequested, this, &frmRichBox::showMenu);
    connect(rtfData, &QTextEdit::cursorPositionChanged, this, &frmRichBox::showSelectionFormat);
    connect(rtfData, &QTextEdit::selectionChanged, this, &frmRichBox::showSelectionFormat);
    connect(cmdZapisz, &QPushButton::clicked, this, &frmRichBox::cmdZapisz_Click);
    connect(cmdAnuluj, &QPushButton::clicked, this, &frmRichBox::cmdAnuluj_Click);

    placeWindow();
    Zapisz = false;
}

std::optional<QString> frmRichBox::edit(QWidget *owner, const QString &rtf)
{
    std::unique_ptr<frmRichBox> editor;
    {
        // Making the window lists every font of the system, which can take a moment.
        const ui::HourglassGuard hourglass;
        editor = std::make_unique<frmRichBox>(owner);
        editor->setText(rtf);
    }
    connection::showModal(*editor);
    // Nothing and an empty string differ here: the first means the user refused, the second that
    // an emptied template was accepted.
    std::optional<QString> accepted;
    if (editor->Zapisz)
        accepted = editor->Text();
    // The text has been copied out by now, since this destroys the box that held it.
    editor.reset();
    if (owner)
        owner->activateWindow();
    return accepted;
}

void frmRichBox::setText(const QString &tekst)
{
    rtfData->setRtf(tekst);
    // Replacing the document need not send a cursor signal, so the buttons and font boxes are
    // updated directly.
    showSelectionFormat();
}

QString frmRichBox::Text() const
{
    return rtfData->rtf();
}

// Takes the 1-based positions of the constants above and gives null outside the toolbar's range.
// Separators and font boxes have actions too, so they can also be returned.
QAction *frmRichBox::button(int position) const
{
    return position >= 1 && position <= buttons_.size() ? buttons_.at(position - 1) : nullptr;
}

QAction *frmRichBox::addButton(const QString &key, const QString &tooltip, bool checkable)
{
    auto *action = new QAction(toolIcon(key), tooltip, this);
    action->setObjectName(key);
    // The toolbar's single actionTriggered handler reads the key back from this data to learn
    // which button was pressed.
    action->setData(key);
    action->setToolTip(tooltip);
    action->setCheckable(checkable);
    buttons_ << action;
    return action;
}

void frmRichBox::buildToolbar()
{
    toolbarRTF->setIconSize(QSize(16, 16));
    toolbarRTF->setMovable(false);
    toolbarRTF->setFloatable(false);
    const auto add = [this](QAction *action) {
        toolbarRTF->addAction(action);
        // The toolbar makes the button widget itself; it gets the action's name so that it can be
        // found by the same key.
        if (QWidget *widget = toolbarRTF->widgetForAction(action))
            widget->setObjectName(action->objectName());
    };
    const auto separator = [this] { buttons_ << toolbarRTF->addSeparator(); };
    add(addButton(FileKey, QStringLiteral("Wczytaj z pliku"), false));
    separator();
    cmbFontName->setMinimumWidth(twipsToPixels(2325));
    cmbFontSize->setMinimumContentsLength(5); // "10,25" whole
    cmbFontSize->setMinimumWidth(qMax(twipsToPixels(720), cmbFontSize->minimumSizeHint().width()));
    // addWidget returns an action for the box, which is listed so that the later positions keep
    // counting correctly.
    buttons_ << toolbarRTF->addWidget(cmbFontName);
    buttons_ << toolbarRTF->addWidget(cmbFontSize);
    separator();
    add(addButton(QStringLiteral("Bold"), QStringLiteral("Pogrubienie"), true));
    add(addButton(QStringLiteral("Italic"), QStringLiteral("Kursywa"), true));
    add(addButton(QStringLiteral("Underline"), QStringLiteral("Podkreślenie"), true));
    separator();
    // The group is exclusive by default: checking one alignment unchecks the other two, so
    // showSelectionFormat only ever has to check one.
    alignment_ = new QActionGroup(this);
    for (const auto &[key, tooltip] : {std::pair{QStringLiteral("Left"), QStringLiteral("Wyrównaj do lewej")},
                                       std::pair{QStringLiteral("Center"), QStringLiteral("Wyśrodkuj")},
                                       std::pair{QStringLiteral("Right"), QStringLiteral("Wyrównaj do prawej")}}) {
        QAction *action = addButton(key, tooltip, true);
        alignment_->addAction(action);
        add(action);
    }
    separator();
    add(addButton(QStringLiteral("Bullet"), QStringLiteral("Wypunktowanie"), true));
    add(addButton(QStringLiteral("Indent-"), QStringLiteral("Zmniejsz wcięcie"), false));
    add(addButton(QStringLiteral("Indent+"), QStringLiteral("Zwiększ wcięcie"), false));
    separator();
    QAction *insert = addButton(QStringLiteral("Insert"), QStringLiteral("Wstaw pole"), false);
    insert->setMenu(new QMenu(this));
    insert->setEnabled(false);
    add(insert);
    if (auto *tool = qobject_cast<QToolButton *>(toolbarRTF->widgetForAction(insert)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
    button(LeftButton)->setChecked(true);
    connect(toolbarRTF, &QToolBar::actionTriggered, this,
            [this](QAction *action) { toolbarRTF_ButtonClick(action->data().toString()); });
}

void frmRichBox::buildMenu()
{
    const auto entry = [this](const char *name, const QString &text, const std::function<void()> &run) {
        QAction *action = mnuWstaw->addAction(text);
        action->setObjectName(QLatin1String(name));
        // mnuPola passes an empty function and so is left unconnected.
        if (run)
            connect(action, &QAction::triggered, this, run);
        return action;
    };
    const auto separator = [this](const char *name) { mnuWstaw->addSeparator()->setObjectName(QLatin1String(name)); };
    mnuPola = entry("mnuPola", QStringLiteral("Wstaw pole"), {});
    mnuPola->setEnabled(false);
    separator("mnuSep1");
    mnuWytnij = entry("mnuWytnij", QStringLiteral("Wy&tnij"), [this] { copySelection(true); });
    mnuKopiuj = entry("mnuKopiuj", QStringLiteral("&Kopiuj"), [this] { copySelection(false); });
    mnuWklej = entry("mnuWklej", QStringLiteral("Wkl&ej"), [this] { paste(); });
    // Implemented beyond the first design, where it did nothing: it deletes the selection.
    mnuUsun = entry("mnuUsun", QStringLiteral("&Usuń"), [this] { removeSelection(); });
    separator("mnuSep2");
    mnuZaznacz = entry("mnuZaznacz", QStringLiteral("Zaznacz &wszystko"), [this] { rtfData->selectAll(); });
}

void frmRichBox::fillFontBoxes()
{
    cmbFontName->setEditable(true);
    // A typed font name or size is used but does not become a new item of the list.
    cmbFontName->setInsertPolicy(QComboBox::NoInsert);
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    cmbFontName->addItems(families);
    const QFont font = rtfData->document()->defaultFont();
    cmbFontName->setEditText(font.family());

    cmbFontSize->setEditable(true);
    cmbFontSize->setInsertPolicy(QComboBox::NoInsert);
    // Whole even sizes only, 8 to 72. The default 8,25 is not among them and appears just as edit
    // text.
    for (int size = 8; size <= 72; size += 2)
        cmbFontSize->addItem(QString::number(size));
    cmbFontSize->setEditText(sizeText(font.pointSizeF()));

    // activated comes from the user's choice alone, so the setEditText calls in
    // showSelectionFormat do not turn round and reformat the text.
    connect(cmbFontName, &QComboBox::activated, this, &frmRichBox::cmbFontName_Click);
    connect(cmbFontSize, &QComboBox::activated, this, &frmRichBox::cmbFontSize_Click);
    // Enter applies a typed size too; a size of the list is applied by the list's own choice.
    connect(cmbFontSize->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // A size that is in the list is left to activated; handling it here as well would apply it
        // twice.
        if (cmbFontSize->findText(cmbFontSize->currentText()) < 0)
            cmbFontSize_Click();
    });
}

// Near the right edge of the main window, nine tenths of its height, half its width or the
// toolbar's when that is wider; the designed size without a main window.
void frmRichBox::placeWindow()
{
    const int toolbarWidth = toolbarRTF->sizeHint().width() + twipsToPixels(50);
    int width = qMax(twipsToPixels(7845), toolbarWidth);
    int height = twipsToPixels(5850);
    if (const shell::mdiMenu *main = shell::mdiMenu::instance()) {
        const QRect frame = main->frameGeometry();
        // Half the designed height is the lower limit. With a main window of 1600 x 1000 at (0, 0)
        // and a toolbar needing 700 pixels, the height is 900, the width 800, and the place is x =
        // 1600 - 800 - 40 = 760, y = 50.
        height = qMax(height / 2, int(0.9 * frame.height()));
        width = toolbarWidth > frame.width() / 2 ? toolbarWidth : frame.width() / 2;
        move(frame.x() + frame.width() - width - int(0.05 * width), frame.y() + int(0.05 * frame.height()));
    }
    setFixedSize(width, height);
    // A hidden window gets its resize event only when it is shown, so the controls are placed
    // directly here.
    layoutControls();
}

void frmRichBox::layoutControls()
{
    const int toolbarHeight = qMax(toolbarRTF->sizeHint().height(), twipsToPixels(330));
    toolbarRTF->setGeometry(0, 0, width(), toolbarHeight);

    // The designed size is a minimum: a larger system font widens both buttons rather than cutting
    // their captions.
    const QSize buttonSize(qMax(twipsToPixels(1005), cmdZapisz->sizeHint().width()),
                           qMax(twipsToPixels(345), cmdZapisz->sizeHint().height()));
    const int buttonTop = height() - buttonSize.height() - twipsToPixels(100);
    cmdZapisz->setGeometry(QRect(QPoint(twipsToPixels(5475), buttonTop), buttonSize));
    // Anuluj keeps its designed place unless a widened Zapisz reaches it, and then moves right.
    // right() is the last pixel inside the button, so adding 6 leaves five free pixels between
    // them.
    const int cancelLeft = qMax(twipsToPixels(6645), cmdZapisz->geometry().right() + 6);
    cmdAnuluj->setGeometry(QRect(QPoint(cancelLeft, buttonTop), buttonSize));

    const int left = twipsToPixels(150);
    const int top = qMax(twipsToPixels(495), toolbarHeight + 4);
    const int textHeight = height() - toolbarHeight - buttonSize.height() - twipsToPixels(400);
    // The height is the smaller of the designed one and the room left above the buttons less a gap
    // of 6 pixels, and never negative in a very low window.
    rtfData->setGeometry(left, top, width() - 2 * left, qMax(0, qMin(textHeight, buttonTop - 6 - top)));
}

void frmRichBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

void frmRichBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The user can type at once; by default the focus could fall on another control.
    rtfData->setFocus();
}

void frmRichBox::toolbarRTF_ButtonClick(const QString &key)
{
    if (key == FileKey)
        loadFile();
    else if (const std::optional<Command> command = commandOfKey(key))
        runFormatting(*command);
}

void frmRichBox::runFormatting(Command command)
{
    // textCursor() returns a copy. With nothing selected, the new character format lives only in
    // that copy, so it has to be set back for the next typed letter to use it.
    QTextCursor cursor = rtfData->textCursor();
    richtext::apply(cursor, command);
    rtfData->setTextCursor(cursor);
    // A format change need not move the cursor, and a click has already toggled a checkable button
    // by itself; this puts the buttons back to what the text really has.
    showSelectionFormat();
}

// A file that cannot be read, or not to its end, leaves the text as it was. The file chooser
// leaves the process's current folder alone, so there is nothing to set back.
void frmRichBox::loadFile()
{
    ui::FileChoice choice;
    choice.folder = shell::nativeFolder(shell::settings().FolderDokumenty);
    choice.filter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf");
    choice.mustExist = true;
    if (const std::optional<QString> path = ui::chooseOpenFile(this, choice))
        rtfData->loadRtfFile(*path);
    // Harmless when the chooser was cancelled; after a load it shows the format at the new
    // document's cursor.
    showSelectionFormat();
}

void frmRichBox::cmbFontName_Click()
{
    QTextCursor cursor = rtfData->textCursor();
    richtext::setFontName(cursor, cmbFontName->currentText());
    rtfData->setTextCursor(cursor);
    // The focus goes back from the list to the text, so that typing continues in the chosen font.
    rtfData->setFocus();
}

void frmRichBox::cmbFontSize_Click()
{
    QTextCursor cursor = rtfData->textCursor();
    // Text without a leading number arrives as 0. The cursor is set back only when setFontSize
    // reports success.
    if (richtext::setFontSize(cursor, sizeValue(cmbFontSize->currentText())))
        rtfData->setTextCursor(cursor);
    rtfData->setFocus();
}

void frmRichBox::showSelectionFormat()
{
    const richtext::SelectionFormat format = richtext::selectionFormat(rtfData->textCursor());
    // When the selection has no single name or size to report, the box keeps what it last showed.
    if (format.fontName)
        cmbFontName->setEditText(*format.fontName);
    if (format.fontSize)
        cmbFontSize->setEditText(sizeText(*format.fontSize));
    // Only a plain On presses a button; any other state shows it released. setChecked does not
    // trigger the action, so showing a format never applies it.
    button(BoldButton)->setChecked(format.bold == richtext::Tristate::On);
    button(ItalicButton)->setChecked(format.italic == richtext::Tristate::On);
    button(UnderlineButton)->setChecked(format.underline == richtext::Tristate::On);
    button(BulletButton)->setChecked(format.bullet == richtext::Tristate::On);
    // Every alignment other than Center and Right is shown as left.
    const int aligned = format.alignment == richtext::Alignment::Center  ? CenterButton
                        : format.alignment == richtext::Alignment::Right ? RightButton
                                                                         : LeftButton;
    button(aligned)->setChecked(true);
}

bool frmRichBox::eventFilter(QObject *watched, QEvent *event)
{
    // The commands' keys are taken before the box's own bindings see them (X11's Ctrl+K deletes to
    // the end of the line), and before any shortcut of another window: each acts once, here.
    if (watched == rtfData && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const QString key = shortcutKey(*static_cast<QKeyEvent *>(event));
        if (!key.isEmpty()) {
            // Qt sends ShortcutOverride first, and accepting it makes the key arrive as an
            // ordinary KeyPress instead of firing a shortcut. Running the command on the KeyPress
            // alone keeps it from acting twice.
            if (event->type() == QEvent::KeyPress)
                toolbarRTF_ButtonClick(key);
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRichBox::mnuWstaw_Prepare()
{
    const bool selected = rtfData->textCursor().hasSelection();
    // The same test as in paste(), so the item is enabled just when there is text to insert; a
    // clipboard holding only a picture leaves it grey.
    mnuWklej->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    mnuWytnij->setEnabled(selected);
    mnuKopiuj->setEnabled(selected);
    mnuUsun->setEnabled(selected);
}

void frmRichBox::showMenu(const QPoint &position)
{
    // Selection and clipboard may have changed since the last time, so the items are set afresh
    // before each opening.
    mnuWstaw_Prepare();
    // A scroll area reports the position relative to its viewport, not to its frame.
    mnuWstaw->popup(rtfData->viewport()->mapToGlobal(position));
}

// The clipboard carries plain text: formatting stays behind.
void frmRichBox::copySelection(bool remove)
{
    QTextCursor cursor = rtfData->textCursor();
    if (!cursor.hasSelection())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // The fragment's plain text has ordinary line breaks, where selectedText() would give Unicode
    // paragraph separators.
    clipboard->setText(cursor.selection().toPlainText());
    if (remove) {
        // Cutting removes the text only after the clipboard has it.
        cursor.removeSelectedText();
        rtfData->setTextCursor(cursor);
    }
}

void frmRichBox::paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    QTextCursor cursor = rtfData->textCursor();
    // insertText replaces the selection, if there is one, and the new text takes the format at the
    // cursor.
    cursor.insertText(text);
    rtfData->setTextCursor(cursor);
}

void frmRichBox::removeSelection()
{
    QTextCursor cursor = rtfData->textCursor();
    // Does nothing when there is no selection.
    cursor.removeSelectedText();
    rtfData->setTextCursor(cursor);
}

void frmRichBox::cmdZapisz_Click()
{
    QString text = rtfData->rtf();
    // Entries of an RTF font table end with a semicolon. Including it in the search limits the
    // change to names ending there: "MS Shell Dlg 2;" stays as it is.
    text.replace(QStringLiteral("MS Shell Dlg;"), QStringLiteral("MS Sans Serif;"));
    // edit reads the text from the box after the window closes, so the corrected RTF has to be put
    // back first; rtf() then returns exactly this string.
    rtfData->setRtf(text);
    // Set before accept(), which ends the modal run that edit is waiting on.
    Zapisz = true;
    accept();
}

void frmRichBox::cmdAnuluj_Click()
{
    reject();
}

// Anuluj, Esc and the close box: nothing accepted.
void frmRichBox::reject()
{
    Zapisz = false;
    QDialog::reject();
}

} // namespace dictionaries
