// SPDX-License-Identifier: MIT
// A module: a set of resources (dialog templates, strings, icons) found by name or number.
#pragma once

#include <string>

#include "zel/platform/types.h"

namespace zel::res {
struct ResourceSet;
struct DialogTemplate;
struct IconResource;
} // namespace zel::res

class TModule {
public:
    TModule(const char* name, const zel::res::ResourceSet* resources);
    virtual ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    const char* GetName() const { return name_.c_str(); }

    // Copies string `id` into `buffer`: at most maxCount - 1 characters and a NUL. Returns
    // the number copied; 0, with the buffer untouched, when there is no such string.
    int LoadString(unsigned id, char* buffer, int maxCount) const;

    // Names match without regard to case.
    const zel::res::DialogTemplate* FindDialog(const TResId& id) const;
    const zel::res::IconResource* FindIcon(const TResId& id) const;

private:
    std::string name_;
    const zel::res::ResourceSet* resources_;
};
