#pragma once
// The two marks every value control keeps: DataChanged, set by the user's edits only and cleared by
// the program, and BlockClick, which while set holds back the control's ValueChanged.

namespace controls {

class ChangeMarks {
public:
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }
    bool BlockClick() const { return m_blockClick; }
    void setBlockClick(bool block) { m_blockClick = block; }

protected:
    bool m_dataChanged = false;
    bool m_blockClick = false;
};

} // namespace controls
