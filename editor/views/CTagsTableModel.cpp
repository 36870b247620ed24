/*
 * Presents the tags model to Qt as a flat table, one row per tag and kTagColumnCount columns.
 * data() reads each row straight from CTagsModel, flags() decides which cells can be edited, and
 * setData() passes edits to the model's setters. The constructor registers this object as a
 * listener and the destructor removes it, so the tags model must outlive this object. A rows reset
 * from the model becomes a full Qt model reset, and a value change becomes one dataChanged() over
 * every cell.
 */
#include "editor/views/CTagsTableModel.h"

#include <QColor>

#include "editor/document/CTagType.h"

namespace {

QString toQString(std::u16string_view text)
{
    // The explicit length means the view does not need to be null-terminated.
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::u16string fromQString(const QString& text)
{
    return text.toStdU16String();
}

} // namespace

CTagsTableModel::CTagsTableModel(CTagsModel& tags, QObject* parent) : QAbstractTableModel(parent), m_tags(tags)
{
    m_tags.AddListener(*this);
}

CTagsTableModel::~CTagsTableModel()
{
    m_tags.RemoveListener(*this);
}

QColor CTagsTableModel::ToQColor(uint32_t color)
{
    // The grid stores colours as 0xBBGGRR, so red is the low byte. For example, 0x123456 gives red
    // 0x56, green 0x34 and blue 0x12.
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

int CTagsTableModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children, which keeps the model a flat table.
    return parent.isValid() ? 0 : m_tags.RowCount();
}

int CTagsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kTagColumnCount;
}

QVariant CTagsTableModel::data(const QModelIndex& index, int role) const
{
    // This rejects indexes that point past the model's current row count.
    if (!index.isValid() || index.row() >= m_tags.RowCount())
        return {};
    const CTagRow& row = m_tags.Row(index.row());
    const auto column = TagColumn(index.column());
    if (role == Qt::ForegroundRole) {
        // A warning on a row colours only its Address cell. Otherwise the column's own colour
        // applies, and 0 returns an empty variant so the view uses its default.
        if (column == TagColumn::Address && !row.warning.empty())
            return ToQColor(kTagWarningColor);
        const uint32_t color = TagColumnInfo(column).color;
        return color ? QVariant(ToQColor(color)) : QVariant();
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (column) {
    case TagColumn::Name:
        return toQString(row.name);
    case TagColumn::Type:
        return toQString(row.type);
    case TagColumn::Size:
        return row.size;
    case TagColumn::Address:
        // Editing starts from EditText(). The display text comes from DisplayText(), which also
        // depends on the row's size.
        return toQString(role == Qt::EditRole ? row.address.EditText() : row.address.DisplayText(row.size));
    case TagColumn::Warning:
        return toQString(row.warning);
    case TagColumn::OriginalName:
        return toQString(row.originalName);
    case TagColumn::FixName:
        return toQString(row.fixName);
    }
    // A column number outside the TagColumn cases returns no data.
    return {};
}

QVariant CTagsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kTagColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return toQString(TagColumnInfo(TagColumn(section)).caption);
}

Qt::ItemFlags CTagsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_tags.RowCount())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    switch (TagColumn(index.column())) {
    case TagColumn::Name:
    case TagColumn::Type:
    case TagColumn::Address:
        return base | Qt::ItemIsEditable;
    case TagColumn::Size:
        // Numbers take their size from their type.
        if (CTagType::IsNumeric(m_tags.Row(index.row()).type))
            return Qt::ItemIsSelectable;
        return base | Qt::ItemIsEditable;
    // Warning, OriginalName and FixName are read-only.
    default:
        return base;
    }
}

bool CTagsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_tags.RowCount())
        return false;
    switch (TagColumn(index.column())) {
    case TagColumn::Name: {
        // The name is copied before the edit, so tagRenamed fires only when SetName succeeds and
        // the stored name actually differs. Returning the same name, or a refused rename, emits
        // nothing.
        const std::u16string before = m_tags.Row(index.row()).name;
        if (!m_tags.SetName(index.row(), fromQString(value.toString())))
            return false;
        if (m_tags.Row(index.row()).name != before)
            emit tagRenamed();
        return true;
    }
    case TagColumn::Type:
        // These setters report nothing back, so the edit returns true and the grid shows whatever
        // the model kept.
        m_tags.SetType(index.row(), fromQString(value.toString()));
        return true;
    case TagColumn::Size:
        m_tags.SetSize(index.row(), value.toInt());
        return true;
    case TagColumn::Address:
        m_tags.SetAddress(index.row(), fromQString(value.toString()));
        return true;
    default:
        return false;
    }
}

void CTagsTableModel::OnTagRowsReset()
{
    // The tags model has already changed, so the reset has nothing to do between begin and end. It
    // makes every view drop its indexes and re-read rows and columns.
    beginResetModel();
    endResetModel();
}

void CTagsTableModel::OnTagValuesChanged()
{
    // With no rows, index(-1, …) would be invalid, so nothing is emitted.
    if (m_tags.RowCount() > 0)
        emit dataChanged(index(0, 0), index(m_tags.RowCount() - 1, kTagColumnCount - 1));
}
