// SPDX-License-Identifier: MIT
#include "zel/platform/module.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>

#include "zel/resources/format.h"

namespace {

// Lookups over one resource set: strings by binary search on their id, dialogs by number or name,
// icons by name only. Names match without regard to the case of ASCII letters. Without a set every
// lookup finds nothing, and the pointers handed out refer to the set's own entries, not to copies.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Scans in order, so the first of two equal names wins. A numeric id matches nothing here, and
// neither does an unnamed entry.
template <class Resource>
const Resource* findByName(std::span<const Resource> resources, const TResId& id) {
    for (const Resource& r : resources)
        if (id.IsString() && !r.name.empty() && sameName(r.name, id.Name()))
            return &r;
    return nullptr;
}

} // namespace

TModule::TModule(const char* name, const zel::res::ResourceSet* resources)
    : name_(name ? name : ""), resources_(resources) {}

TModule::~TModule() = default;

int TModule::LoadString(unsigned id, char* buffer, int maxCount) const {
    if (!resources_ || !buffer || maxCount <= 0)
        return 0;
    const auto strings = resources_->strings;
    // Needs the strings sorted by ascending id. The search stops at the first id not below the
    // wanted one, so a gap must still be told from a hit.
    const auto it = std::lower_bound(strings.begin(), strings.end(), id,
                                     [](const auto& s, unsigned key) { return s.id < key; });
    if (it == strings.end() || it->id != id)
        return 0;
    // maxCount includes the terminator: with 5, an eight-byte text is cut to 4 bytes and 4 is
    // returned.
    const std::size_t n = std::min(it->text.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(buffer, it->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

const zel::res::DialogTemplate* TModule::FindDialog(const TResId& id) const {
    if (!resources_)
        return nullptr;
    if (!id.IsString()) {
        for (const auto& d : resources_->dialogs)
            if (d.number == id.Number())
                return &d;
        return nullptr;
    }
    return findByName(resources_->dialogs, id);
}

const zel::res::IconResource* TModule::FindIcon(const TResId& id) const {
    return resources_ ? findByName(resources_->icons, id) : nullptr;
}
