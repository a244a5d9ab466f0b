#pragma once
// The accounting markers ("swwks"), kept in four lists by program code: the markers of sales lines
// ("VJ"), the first and second markers of purchase documents ("JV", "J2") and the default markers
// of product groups ("QV"). One window serves every list: UstawProgram chooses the list and the
// caption, a row's key is the window's code with the typed symbol. The window opens on "QV"; a
// switch of database keeps its list and caption. "D" locks every list but "J2".
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloSWWKS : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloSWWKS(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();

    // The four program codes a marker list has.
    static bool isProgramCode(const QString &code);

    // Shows the list of the code under that caption (an empty caption keeps the one shown), its
    // current marker in the frame; a pending change is dropped unasked. A code that is none of the
    // four changes nothing: false.
    Q_INVOKABLE bool UstawProgram(const QString &pIndprg, const QString &wTitle);

    QString programCode() const { return code_; }

protected:
    RowKey keyOfList() const override;
    RowKey keyOfBoxes() const override;
    bool mayChange() const override;

private:
    // The list query of a program code, called only with one of the four.
    static QString listSqlFor(const QString &code);
    RowKey withCode(RowKey key) const;

    QString code_ = QStringLiteral("QV");
};

} // namespace dictionaries
