// SPDX-License-Identifier: MIT
#include "zel/answers/bom.h"

#include <algorithm>

#include "guarded.h"
#include "zel/answers/escape.h"
#include "zel/resistors/inventory.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"

namespace zel::answers {
namespace {

// Checks a parts list against the drawer in one pass, in the list's order. The request and the
// list are validated first, so the drawer is asked for only once they hold up. A working copy of
// the drawer's counts then carries from row to row: a row met from stock or by a network lowers
// it, and a missing row leaves it alone. The outcome therefore depends on row order, and an
// earlier row can use up what a later one needs.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Every refusal built here has the kind Unreadable, also that of a list which reads well but names
// no resistor.
Refusal listRefusal(std::string message) {
    return {Input::PartsList, RefusalKind::Unreadable, std::move(message)};
}

// How often each part stands in `network`.
void countUses(const Network& network, std::span<const Decimal> parts,
               std::vector<std::uint64_t>& uses) {
    if (network.joint) {
        for (const Network& member : network.members)
            countUses(member, parts, uses);
        return;
    }
    // The index is used unchecked: `parts` must be sorted and must be the list the network was
    // built from.
    const auto at = std::lower_bound(parts.begin(), parts.end(), network.part);
    ++uses[static_cast<std::size_t>(at - parts.begin())];
}

BomAnswer check(const Stock& list, const PartsChoice& drawer, const BomOptions& options,
                const std::function<void(const std::string&)>& note) {
    BomAnswer answer;
    if (options.parts < 1 || options.parts > 4) {
        answer.refusal = {Input::PartCount, RefusalKind::Usage, "a network has 1, 2, 3 or 4 parts"};
        return answer;
    }
    std::optional<Decimal> within;
    if (options.within) {
        const PercentReading reading = parsePercent(*options.within);
        if (!reading.ok()) {
            answer.refusal = refusalOf(Input::Within, *options.within, reading.refusal);
            return answer;
        }
        within = reading.percent;
    }
    if (list.refusal) {
        // A Stock's refusal names Input::Parts; renaming the input shows it under the list instead
        // of the drawer.
        answer.refusal = list.refusal;
        answer.refusal.input = Input::PartsList;
        return answer;
    }
    std::string_view text = list.text;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const Inventory wanted = readInventory(text);
    if (!wanted.ok()) {
        answer.refusal = listRefusal(list.name + " " + std::string(wanted.placeName()) + " " +
                                     std::to_string(wanted.badLine) + ": " +
                                     safeRefusal(wanted.badText, wanted.refusal));
        return answer;
    }
    // Told before the empty check, so a list whose rows were all skipped still says which ones.
    if (wanted.skipped && note)
        note(skippedNote(list.name, wanted.skipped, wanted.firstSkipped));
    if (wanted.rows.empty()) {
        answer.refusal = listRefusal(list.name + " lists no resistor");
        return answer;
    }

    PartsOrRefusal chosen =
        choosePartsFor(drawer, {}, options.parts >= 3 ? kMaxPairedParts : kMaxParts);
    if (!chosen.ok()) {
        answer.refusal = std::move(chosen.refusal);
        return answer;
    }
    const std::vector<Decimal>& parts = chosen.parts;
    // Runs parallel to `parts`, index for index, and is the only state shared between rows.
    std::vector<std::uint64_t> have = chosen.counts;
    if (have.empty())
        have.assign(parts.size(), kUnlimited);
    // Built once for all rows; what each row may use goes in with each call as `share`.
    NetworkSearch search(parts);
    const Decimal onePercent = parsePercent(kBomWithin).percent;

    for (const InventoryRow& row : wanted.rows) {
        BomLine line;
        line.value = row.value;
        line.needed = row.count.value_or(1);
        line.references = row.references;
        line.target = Fraction::of(row.value);
        // The request's bound overrides the row's own tolerance, which overrides 1 percent.
        line.within = within ? *within : row.tolerance.value_or(onePercent);
        if (line.needed == 0)
            continue; // a row that needs none
        const auto at = std::lower_bound(parts.begin(), parts.end(), row.value);
        const bool listed = at != parts.end() && *at == row.value;
        const std::size_t index = static_cast<std::size_t>(at - parts.begin());
        const std::uint64_t held = listed ? have[index] : 0;
        line.fromStock = std::min(held, line.needed);
        // `needed` is at least 1 here, so an unlisted value, held 0 times, never gets in and
        // `index` is valid inside.
        if (line.fromStock == line.needed) {
            if (held != kUnlimited)
                have[index] -= line.needed;
            line.left = have[index] == kUnlimited ? std::nullopt : std::optional(have[index]);
            ++answer.inStock;
            answer.lines.push_back(std::move(line));
            continue;
        }
        // The rest, one network each: each part of it as often as the drawer holds it for all.
        const std::uint64_t rest = line.needed - line.fromStock;
        // Needing 10 with 4 held leaves 6 networks to make; a part held 13 times may then stand 13
        // / 6 = 2 times in each, taking at most 12.
        std::vector<std::uint64_t> share(have);
        if (listed)
            share[index] = 0; // what is left of the value itself went to the line
        for (std::uint64_t& n : share)
            if (n != kUnlimited)
                n /= rest;
        std::optional<Network> best;
        for (int k = 1; k <= options.parts; ++k) {
            std::optional<Network> found = search.nearest(row.value, k, share);
            if (!found)
                break;
            // Only a strictly nearer network replaces the best, so on a tie the one with fewer
            // parts stays.
            if (!best || distance(found->value, line.target) < distance(best->value, line.target))
                best = std::move(found);
        }
        // Lowering the exponent by 2 divides the percentage by 100 exactly: 1 percent of 4700
        // gives 47, and a network exactly 47 away still counts as near.
        const Fraction bound =
            line.target * Fraction::of(Decimal(line.within.digits(), line.within.exponent() - 2));
        const bool near = best && !(bound < distance(best->value, line.target));
        // Kept for a missing row too, as information; `near` is worked out first because this
        // empties `best`.
        line.network = std::move(best);
        if (!near) {
            line.status = BomStatus::Missing;
            line.fromStock = 0; // a missing line takes nothing
            ++answer.missing;
            answer.lines.push_back(std::move(line));
            continue;
        }
        line.status = BomStatus::Network;
        if (listed)
            have[index] = 0;
        std::vector<std::uint64_t> uses(parts.size(), 0);
        countUses(*line.network, parts, uses);
        // Cannot go below zero as long as the search kept to `share`, since each use count is at
        // most the held count divided by `rest`.
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (have[i] != kUnlimited)
                have[i] -= uses[i] * rest;
        ++answer.networks;
        answer.lines.push_back(std::move(line));
    }
    return answer;
}

} // namespace

BomAnswer bomCheck(const Stock& list, const PartsChoice& drawer, const BomOptions& options,
                   const std::function<void(const std::string&)>& note) {
    return guarded<BomAnswer>([&] { return check(list, drawer, options, note); });
}

} // namespace zel::answers
