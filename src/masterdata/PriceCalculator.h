#pragma once
// The product editor's prices as they follow one another while the user works: net and gross on
// the first tab, the purchase price, the base price, the discount group and three discount levels
// with their markups on the second. The class holds what the boxes hold and runs the box's rule
// for each event; the editor mirrors every write into its boxes and reports its boxes' events here.
//
// A box's value-changed rule runs only when a write really changes its value, as the number boxes
// behave, so the rules chain and the two focus flags break the cycle between net and gross. A box
// keeps a number to 15 significant digits, as its text shows it; nothing else is rounded.
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace masterdata {

class PriceCalculator {
public:
    using Value = std::optional<double>;

    // clang-format off
    enum class Box {
        Net,       // N, txtCenaspnet
        Gross,     // G, txtCenabr
        Purchase,  // P, txtCenazak
        Base,      // B, txtCenasp
        Markup,    // m, txtNarzut
        Discount1, Discount2, Discount3, // d1..d3, txtUpust1..3
        Level1, Level2, Level3,          // L1..L3, txtCenasp1..3
        Markup1, Markup2, Markup3,       // m1..m3, txtNarzut1..3
    };
    // clang-format on
    static constexpr int kBoxes = 14;
    static Box discount(int level) { return Box(int(Box::Discount1) + level - 1); }
    static Box levelPrice(int level) { return Box(int(Box::Level1) + level - 1); }
    static Box levelMarkup(int level) { return Box(int(Box::Markup1) + level - 1); }

    // The box as the editor shows it: every write the calculator makes.
    std::function<void(Box box, Value value)> written;
    // The discount group box emptied without its own rule running.
    std::function<void()> groupDropped;
    // The discount percentages of a group (OdczytRabat).
    std::function<std::array<double, 3>(qint32 group)> groupDiscounts;

    Value value(Box box) const { return m_values[size_t(box)]; }
    std::optional<qint32> group() const { return m_group; }
    const QString &vatKey() const { return m_vatKey; }
    // The VAT percentage: the number the key begins with, 0 for a key of letters or none.
    double rate() const;
    bool FokusNetto() const { return m_netFocus; }
    bool FokusBrutto() const { return m_grossFocus; }

    // A box's value changed in the box (the user's typing): its rule runs when the value really
    // changed. The box is not written back.
    void write(Box box, Value value);
    // A key the user typed in a box, after its value was written.
    void keyTyped(Box box);
    // The focus events of the net, gross and base boxes (the others have none). A box left holding
    // a text that is no number (`carried` false) writes nothing into the others: the user's slip,
    // which the save names, costs no other price.
    void focusIn(Box box);
    void focusOut(Box box, bool carried = true);
    // The selection boxes' value-changed events.
    void vatChosen(const QString &key);
    void groupChosen(std::optional<qint32> group);

    // A stored product read into the boxes: both flags stand while the prices are written in the
    // editor's order, then the discounts and markups follow from the prices read.
    struct Stored {
        QString vatKey;
        std::optional<qint32> group;
        Value purchase, net, gross;
        std::array<Value, 3> levels;
    };
    void read(const Stored &stored);
    // Every box and both selections empty, without any rule running.
    void clear();

    // Save's first step: the net box's leave handling.
    void leaveNet() { focusOut(Box::Net); }

    // The editor's members of the same names.
    void Oblicz_Cenasp(int level, Value upust);
    void LiczBrutto();
    void LiczNetto();
    void LiczPoziomy();
    void LiczNarzuty();
    void LiczRabaty();

private:
    void set(Box box, Value value);
    void changed(Box box);
    Value at(Box box) const { return m_values[size_t(box)]; }
    double orZero(Box box) const { return at(box).value_or(0); }
    void dropGroup();

    std::array<Value, kBoxes> m_values{};
    QString m_vatKey;
    std::optional<qint32> m_group;
    bool m_netFocus = false;
    bool m_grossFocus = false;
    int m_depth = 0; // chained rules under way; a runaway chain stops
};

} // namespace masterdata
