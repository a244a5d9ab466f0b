#pragma once
// The rich-text template editor "Szablon", and the rich-text box that it and the footers show
// their text in.
//
// A caller edits a text in one call:
//
//     if (const std::optional<QString> accepted = dictionaries::frmRichBox::edit(this, txtTresc->rtf()))
//         txtTresc->setRtf(*accepted);
//
// or step by step: create the window, set Text, show it modally (connection::showModal), read
// Zapisz and, when it is true, Text; then discard the window.
#include "platform/richtext/Formatting.h"
#include "platform/richtext/Rtf.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextEdit>

#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QMenu;
class QPushButton;
class QToolBar;

namespace dictionaries {

// A box of rich text held as RTF. It shows the RTF it is given (a text it cannot read fully, as
// far as it was read; a text that is not RTF at all, as plain text) and hands back exactly that
// RTF until its content changes, so a text passed through it unedited keeps whatever the box does
// not show (colours, tables, pictures). Once the content changes, it hands back the content
// written as RTF.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    enum class Mode { Editor, ReadOnly };

    // ReadOnly: no typing, no scroll bars (the footers' box).
    explicit RichTextBox(QWidget *parent = nullptr, Mode mode = Mode::Editor);

    // The font of text that names none: "MS Sans Serif" 8.25 points, kept by that name in the
    // RTF; the display substitutes an installed font.
    static QFont defaultTextFont();

    // Shows the RTF and keeps it; an empty text empties the box. The reading's result.
    richtext::ReadResult setRtf(const QString &rtf);
    // The RTF given, while the content is unchanged; else the content as RTF.
    QString rtf() const;
    // Whether the content changed since the last setRtf.
    bool contentChanged() const { return changed_; }

    // Replaces the content with an RTF file's; false (content unchanged) when the file cannot be
    // read, is larger than the reader takes or is not RTF the reader can read to its end.
    bool loadRtfFile(const QString &path);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QTextDocument *newDocument();
    void install(QTextDocument *document, const QString &given, bool changed);

    QString given_;
    bool changed_ = false;
};

class frmRichBox : public QDialog {
    Q_OBJECT
public:
    explicit frmRichBox(QWidget *owner = nullptr);

    // Shows the editor modally over the owner with the RTF; the accepted RTF, or nothing when the
    // user cancelled or closed it.
    static std::optional<QString> edit(QWidget *owner, const QString &rtf);

    // The edited text as RTF.
    void setText(const QString &tekst);
    QString Text() const;
    // True only after the user accepted the text with "Zapisz".
    bool Zapisz = false;

    // The toolbar's buttons by position, from 1: separators and the places of the two font boxes
    // count.
    QAction *button(int position) const;
    static constexpr int ButtonCount = 18;
    // The command of a button's key ("Bold", "File"...); any other key does nothing.
    void toolbarRTF_ButtonClick(const QString &key);
    // The font boxes' list choices.
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void cmdZapisz_Click();
    void cmdAnuluj_Click();
    // Sets the right-click menu's entries for the selection and the clipboard.
    void mnuWstaw_Prepare();

    RichTextBox *const rtfData;
    QToolBar *const toolbarRTF;
    QComboBox *const cmbFontName;
    QComboBox *const cmbFontSize;
    QPushButton *const cmdZapisz;
    QPushButton *const cmdAnuluj;
    QMenu *const mnuWstaw;
    QAction *mnuPola = nullptr;
    QAction *mnuWytnij = nullptr;
    QAction *mnuKopiuj = nullptr;
    QAction *mnuWklej = nullptr;
    QAction *mnuUsun = nullptr;
    QAction *mnuZaznacz = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildToolbar();
    QAction *addButton(const QString &key, const QString &tooltip, bool checkable);
    void buildMenu();
    void fillFontBoxes();
    void placeWindow();
    void layoutControls();
    void runFormatting(richtext::Command command);
    void loadFile();
    void showSelectionFormat();
    void showMenu(const QPoint &position);
    void copySelection(bool remove);
    void paste();
    void removeSelection();

    QList<QAction *> buttons_;
    QActionGroup *alignment_ = nullptr;
};

} // namespace dictionaries
