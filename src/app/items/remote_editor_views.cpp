/*
 * Keeps one editing session on a private copy of a remote, and offers the copy and preset helpers
 * used beside it. begin() has to succeed first: it fills m_editor from m_remoteJson or from the
 * library, and until then readers give defaults and edits change nothing. A successful edit alters
 * m_editor and emits changed(), which also runs showRows(), so the keyed row model follows the
 * copy. save() hands the copy to the building's library, and takeLearned() brings in a copy whose
 * keys were learned elsewhere. RemoteCopyRows turns what RemoteCopyViews::candidates() finds into
 * a keyed list.
 */
#include "remote_editor_views.h"

#include "remote_views.h"
#include "toolkit/view_session.h"
#include "services/session.h"

#include "models/building.h"
#include "classes/app_localizations.h"
#include "models/items/universal_remote/remotes/remote_copy.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/region.h"

#include <QDebug>
#include <QQmlEngine>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace {
// A key counts as having a code when its data is not empty. The index is the position in l.keys,
// the number learnKey() expects as its key argument.
QVariantList editorKeysOf(const URLayout &l)
{
    QVariantList keys;
    for (std::size_t k = 0; k < l.keys.size(); ++k)
        keys.push_back(QVariantMap{{"index", int(k)}, {"tag", urkey::name(l.keys[k].tag)},
                                   {"hasCode", !l.keys[k].data.empty()}});
    return keys;
}

// A type string that kind() does not recognise is shown as the default type. Only the reported
// value changes; the copy keeps its own string.
QString editorLayoutType(const URLayout &l) { return l.kind() ? l.type : URLayout::defaultType(); }

// Text fails in two ways with the same result: text that is not JSON gives nullopt silently, while
// JSON that fromJson() rejects by throwing is logged first. The exception must not leave here,
// since begin() and presets() only test the optional.
std::optional<URRemote> editorRemoteFromText(const QString &text)
{
    const std::optional<Json> j = json::parse(text);
    if (!j)
        return std::nullopt;
    try {
        return URRemote::fromJson(*j);
    } catch (const std::exception &e) {
        qWarning().noquote() << "remote record not readable:" << e.what();
        return std::nullopt;
    }
}

// An empty record becomes an empty string rather than the text of an empty JSON value, so callers
// can test the result with isEmpty().
QString editorRemoteText(const URRemote &r)
{
    const Json j = r.toJson();
    return j.empty() ? QString() : QString::fromStdString(json::dump(j));
}
} // namespace

RemoteEditorSession::RemoteEditorSession(QObject *parent)
    : QObject(parent), m_rowModel({"align", "freeFlex", "cells", "layouts"})
{
    // Every edit says changed(); the list follows the copy's rows then.
    connect(this, &RemoteEditorSession::changed, this, &RemoteEditorSession::showRows);
}

RemoteEditorSession::~RemoteEditorSession() = default;

// Pairs row i with m_rowKeys[i]. Missing keys are added at the end and surplus ones cut from the
// end, which is right only while rows are appended; a removal in the middle must drop its own key
// before this runs, as removeRow() does.
void RemoteEditorSession::showRows()
{
    const QVariantList all = rows();
    while (m_rowKeys.size() < std::size_t(all.size()))
        m_rowKeys.push_back(m_nextRowKey++);
    m_rowKeys.resize(std::size_t(all.size()));
    KeyedListModel::Rows shown;
    shown.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QVariantMap row = all[i].toMap();
        shown.append({QString::number(m_rowKeys[std::size_t(i)]),
                      {row.value("align"), row.value("freeFlex"), row.value("cells"), row.value("layouts")}});
    }
    m_rowModel.setRows(std::move(shown));
}

std::shared_ptr<Building> RemoteEditorSession::building() const { return RemoteViews::building(m_session, m_buildingId); }

// Looked up again on each call from the copy's own binding, so it is null before begin() and
// whenever the building or the transmitter cannot be found.
std::shared_ptr<UniversalRemote> RemoteEditorSession::transmitter() const
{
    const std::shared_ptr<Building> b = building();
    return b && m_editor ? m_editor->remote.getRemote(*b) : nullptr;
}

bool RemoteEditorSession::begin()
{
    // A non-empty m_remoteJson wins over m_remoteId, so a new remote needs no entry in the
    // library.
    std::optional<URRemote> r = m_remoteJson.isEmpty() ? RemoteViews::findRemote(m_session, m_buildingId, m_remoteId)
                                                       : editorRemoteFromText(m_remoteJson);
    // On failure an earlier copy stays in m_editor and changed() is not emitted.
    if (!r)
        return false;
    const std::shared_ptr<Building> b = building();
    // The transmitter has to be resolved before the next line moves the remote out of r. It may be
    // null, and the editor is then built without one.
    const std::shared_ptr<UniversalRemote> t = b ? r->getRemote(*b) : nullptr;
    m_editor.emplace(std::move(*r), t.get());
    // m_nextRowKey is not reset: if the old copy used keys 0 to 2, a new one with three rows gets
    // 3 to 5, and the list sees them as new rows.
    m_rowKeys.clear(); // another copy: none of its rows is one shown before
    if (m_editor->needsButtons()) {
        // The fetch can answer after the dialog has destroyed this session; the QPointer is null
        // by then and the answer is dropped. The bool is ignored because loading and rows have to
        // be read again after a failure too.
        QPointer<RemoteEditorSession> self(this);
        m_editor->fetchButtons(viewSession(), [self](bool) {
            if (self)
                emit self->changed();
        });
    }
    emit changed();
    return true;
}

QString RemoteEditorSession::picture() const { return urremote::iconImage(viewType()); }

QString RemoteEditorSession::regionName() const
{
    const std::shared_ptr<Building> b = building();
    if (!b || !m_editor)
        return {};
    const std::shared_ptr<Region> r = b->findRegion(m_editor->remote.regionId);
    return r ? r->name : QString();
}

// Only a copy with a positive frameId has a brand line; for the others the text is empty rather
// than a lone dash.
QString RemoteEditorSession::brandLine() const
{
    if (!m_editor || m_editor->remote.frameId <= 0)
        return {};
    return m_editor->remote.brand + QStringLiteral(" - ") + m_editor->remote.frameName;
}

// The kind of the bound transmitter decides. The type recorded in the copy counts only when no
// transmitter is found.
bool RemoteEditorSession::radio() const
{
    if (const auto t = transmitter())
        return t->kind() == ItemTypes::UniversalRFRemote;
    return m_editor && m_editor->remote.type == RemoteType::RF;
}

// Each row is described twice: cells follows the row's division into shares, including places
// without a layout, while layouts lists the stored layouts in order. A layout's index in the
// second list is what the cell's layout number refers to.
QVariantList RemoteEditorSession::rows() const
{
    QVariantList out;
    if (!m_editor)
        return out;
    for (const URRow &row : m_editor->remote.rows) {
        QVariantList cells;
        for (const RowCell &c : row.cells()) {
            QVariantMap cell{{"share", c.share}, {"layout", c.layout}};
            // A negative number marks a cell without a layout. It must be ruled out before the
            // cast, since -1 as std::size_t would index far past the end; such a cell has no type
            // and no keys entry.
            if (c.layout >= 0) {
                const URLayout &l = row.layouts[std::size_t(c.layout)];
                cell["type"] = editorLayoutType(l);
                cell["keys"] = editorKeysOf(l);
            }
            cells.push_back(cell);
        }
        QVariantList layouts;
        for (const URLayout &l : row.layouts)
            layouts.push_back(QVariantMap{{"type", editorLayoutType(l)}, {"keys", editorKeysOf(l)}});
        out.push_back(QVariantMap{{"align", urremote::name(row.align)}, {"freeFlex", remoteedit::freeFlex(row)},
                                  {"cells", cells}, {"layouts", layouts}});
    }
    return out;
}

void RemoteEditorSession::rename(const QString &name)
{
    if (!m_editor)
        return;
    m_editor->remote.name = name;
    emit changed();
}

bool RemoteEditorSession::setViewType(int viewType)
{
    if (!m_editor)
        return false;
    // Only what the picker offers this remote: the air-conditioner icon
    // would turn another remote's tile into an air-conditioner control.
    const std::vector<int> offered = urremote::iconChoices(radio(), m_editor->remote.isAirConditioner());
    if (std::find(offered.begin(), offered.end(), viewType) == offered.end())
        return false;
    m_editor->remote.viewType = viewType;
    emit changed();
    return true;
}

void RemoteEditorSession::setRegion(int regionId)
{
    if (!m_editor)
        return;
    m_editor->remote.regionId = regionId;
    emit changed();
}

// Refills and returns the same member model on each call, so a view can keep the pointer. Null
// region entries are skipped, and without a building the list is empty.
ChoiceListModel *RemoteEditorSession::regions()
{
    QList<ChoiceListModel::Choice> out;
    if (const std::shared_ptr<Building> b = building())
        for (const auto &r : b->regions)
            if (r)
                out.append({QString::number(r->id), r->name});
    m_regions.setChoices(out);
    // A member: QML must not take it for its own.
    QQmlEngine::setObjectOwnership(&m_regions, QQmlEngine::CppOwnership);
    return &m_regions;
}

// The tests run left to right, so the editor is touched only when a copy exists and the type names
// a known kind. A row this creates gets its key in showRows() through changed().
bool RemoteEditorSession::addLayout(int row, const QString &type)
{
    const std::optional<URLayouts> kind = url::kindOf(type);
    if (!m_editor || !kind || !m_editor->addLayout(row, URLayout::fromType(kind)))
        return false;
    emit changed();
    return true;
}

bool RemoteEditorSession::removeRow(int row)
{
    if (!m_editor || !m_editor->removeRow(row))
        return false;
    // The key goes before changed() runs showRows(). With keys 0, 1, 2 and row 1 removed, 0 and 2
    // remain and the last row keeps its card; left to showRows(), key 2 would be cut and the last
    // row would take over key 1.
    if (std::size_t(row) < m_rowKeys.size())
        m_rowKeys.erase(m_rowKeys.begin() + row);
    emit changed();
    return true;
}

bool RemoteEditorSession::removeLayout(int row, int layout)
{
    if (!m_editor || !m_editor->removeLayout(row, layout))
        return false;
    emit changed();
    return true;
}

// Gives -1 when there is no copy or no such row, so no toggle is shown as chosen.
int RemoteEditorSession::alignToggle(int row) const
{
    if (!m_editor || row < 0 || std::size_t(row) >= m_editor->remote.rows.size())
        return -1;
    return remoteedit::toggleOf(m_editor->remote.rows[std::size_t(row)].align);
}

bool RemoteEditorSession::setAlignToggle(int row, int toggle)
{
    if (!m_editor || !m_editor->setAlignToggle(row, toggle))
        return false;
    emit changed();
    return true;
}

int RemoteEditorSession::freeFlex(int row) const { return m_editor ? m_editor->freeFlex(row) : 12; }

// A session without a copy answers like a remote without rows. The switch has no default, so a
// compiler can warn when a new EditorCheck value is added; until it is handled, that value would
// read as "ready".
QString RemoteEditorSession::check() const
{
    if (!m_editor)
        return QStringLiteral("layer");
    switch (m_editor->check()) {
    case EditorCheck::NeedsLayer: return QStringLiteral("layer");
    case EditorCheck::MissingCodes: return QStringLiteral("codes");
    case EditorCheck::Ready: break;
    }
    return QStringLiteral("ready");
}

// True means the copy was handed to the library, not that an upload has finished. m_editor is
// kept, so the session can go on being edited.
bool RemoteEditorSession::save()
{
    const std::shared_ptr<Building> b = building();
    if (!m_editor || !b || RemoteViews().guest())
        return false;
    m_editor->done(b->remotes);
    return true;
}

bool RemoteEditorSession::learnKey(int row, int layout, int key)
{
    const std::shared_ptr<UniversalRemote> t = transmitter();
    if (!t || !m_editor || RemoteViews().guest())
        return false;
    // The indices are checked from the outside in, because each level is read through the one
    // before it.
    const auto &rows = m_editor->remote.rows;
    if (row < 0 || std::size_t(row) >= rows.size())
        return false;
    const auto &layouts = rows[std::size_t(row)].layouts;
    if (layout < 0 || std::size_t(layout) >= layouts.size())
        return false;
    if (key < 0 || std::size_t(key) >= layouts[std::size_t(layout)].keys.size())
        return false;
    // The copy is not changed here. A learned code comes back later through takeLearned().
    t->startKeyLearning(m_editor->remote, this, [this, row, layout, key] {
        emit learningConfirmed(row, layout, key);
    });
    return true;
}

// Returned by value: the learner can change its copy freely, and this session sees nothing of it
// until takeLearned().
std::optional<URRemote> RemoteEditorSession::workingCopy() const
{
    return m_editor ? std::optional<URRemote>(m_editor->remote) : std::nullopt;
}

// Replaces the whole copy, not just the learned key. The id test drops a result that belongs to
// another remote, for instance when begin() has since taken a different one.
void RemoteEditorSession::takeLearned(const URRemote &remote)
{
    if (!m_editor || remote.id != m_editor->remote.id)
        return;
    m_editor->remote = remote;
    emit changed();
}

// ----- Copies and presets -----

QVariantList RemoteCopyViews::candidates(int buildingId, bool radio) const
{
    QVariantList out;
    const std::shared_ptr<Building> b = RemoteViews::building(m_session, buildingId);
    // The library is optional inside the building; until it is there, the list is empty just as
    // for an unknown building.
    if (!b || !b->remotes.remotes)
        return out;
    for (const URRemote &r : remotecopy::candidates(*b->remotes.remotes, radio ? RemoteType::RF : RemoteType::IR))
        out.push_back(QVariantMap{{"id", r.id}, {"name", r.name}, {"viewType", r.viewType},
                                  {"picture", urremote::iconImage(r.viewType)}, {"buildingId", buildingId}});
    return out;
}

RemoteCopyRows::RemoteCopyRows(QObject *parent) : KeyedListModel({"remote"}, parent) {}

// The rows are read before sourceChanged() goes out, so a listener already finds the new list.
// Setting the value already held reads nothing; a changed library needs update().
void RemoteCopyRows::setBuildingId(int buildingId)
{
    if (m_buildingId == buildingId)
        return;
    m_buildingId = buildingId;
    update();
    emit sourceChanged();
}

void RemoteCopyRows::setRadio(bool radio)
{
    if (m_radio == radio)
        return;
    m_radio = radio;
    update();
    emit sourceChanged();
}

void RemoteCopyRows::update()
{
    Rows rows;
    for (const QVariant &remote : RemoteCopyViews().candidates(m_buildingId, m_radio))
        rows.append({remote.toMap().value(QStringLiteral("id")).toString(), {remote}});
    // A library that lists a remote twice still shows each record.
    makeKeysUnique(rows);
    setRows(std::move(rows));
}

bool RemoteCopyViews::copy(int buildingId, const QString &sourceId, int itemId, const QString &name)
{
    const std::shared_ptr<Building> b = RemoteViews::building(m_session, buildingId);
    const std::optional<URRemote> source = RemoteViews::findRemote(m_session, buildingId, sourceId);
    if (!b || !source || RemoteViews().guest())
        return false;
    // The cast gives null both for a missing item and for one that is not a transmitter, so
    // copyRemote() runs only with a real target.
    const auto target = std::dynamic_pointer_cast<UniversalRemote>(b->findItem(itemId));
    return target && remotecopy::copyRemote(*b, *target, *source, name);
}

// Only builds text and stores nothing. The text can go to presets() as the template, and a
// preset's json in turn starts a RemoteEditorSession through remoteJson.
QString RemoteCopyViews::radioTemplate(int buildingId, int itemId) const
{
    const std::shared_ptr<Building> b = RemoteViews::building(m_session, buildingId);
    const auto t = b ? std::dynamic_pointer_cast<UniversalRemote>(b->findItem(itemId)) : nullptr;
    if (!t)
        return {};
    return editorRemoteText(remotecopy::radioTemplate(*b, *t, viewSession().text("remoteNewRemote")));
}

QVariantList RemoteCopyViews::presets(int buildingId, const QString &templateJson) const
{
    QVariantList out;
    const std::optional<URRemote> templ = editorRemoteFromText(templateJson);
    if (!templ)
        return out;
    const std::shared_ptr<Building> b = RemoteViews::building(m_session, buildingId);
    // A missing building or library counts as an empty library, so the presets are still made.
    const std::vector<Json> library = b ? b->remotes.remotes.value_or(std::vector<Json>()) : std::vector<Json>();
    for (const URRemote &p : remotecopy::makePresets(*templ, viewSession().language(), library))
        out.push_back(QVariantMap{{"name", p.name}, {"viewType", p.viewType},
                                  {"picture", urremote::iconImage(p.viewType)}, {"json", editorRemoteText(p)}});
    return out;
}

int RemoteCopyViews::presetColumns(int width) const { return remotecopy::presetColumns(width); }

QVariantList RemoteCopyViews::offeredLayouts(int freeFlex, bool radio) const
{
    QVariantList out;
    for (URLayouts kind : remoteedit::offeredLayouts(freeFlex, radio))
        out.push_back(QVariantMap{{"type", url::name(kind)}, {"flex", URLayout::fromType(kind).flex}});
    return out;
}
