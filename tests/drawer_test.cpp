// SPDX-License-Identifier: MIT
// What a drawer holds, as the inventory reader reads it from a plain list, CSV or TSV, and the
// counts a divider keeps to.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zel/resistors/divider_design.h"
#include "zel/resistors/dividers.h"
#include "zel/resistors/inventory.h"
#include "zel/resistors/parts.h"
#include "zel/resistors/reading.h"

namespace {

using namespace zel;

// VALUE×COUNT (or VALUE×any) at LINE, each row.
std::string rowsOf(const Inventory& inventory) {
    std::string text;
    for (const InventoryRow& row : inventory.rows) {
        text += row.value.text() + "x" + (row.count ? std::to_string(*row.count) : "any") + "@" +
                std::to_string(row.line);
        if (row.tolerance)
            text += "~" + row.tolerance->text();
        if (!row.references.empty())
            text += "[" + row.references + "]";
        // Each row ends in a space, the last one too, so every expected string has to end in one
        // as well.
        text += " ";
    }
    return text;
}

TEST(Inventory, ReadsEveryFormItTellsByItsContent) {
    const struct {
        const char* name;
        std::string text;
        InventoryForm form;
        std::string rows;
    } cases[] = {
        {"plain values, as before", "# drawer\n4k7\n\n1.5 k\xce\xa9\r\n", InventoryForm::Lines,
         "4700xany@2 1500xany@4 "},
        {"plain counts, a space or tabs", "4k7 25\n10k\t\t3\n4.7 k 2\n220 0\n",
         InventoryForm::Lines, "4700x25@1 10000x3@2 4700x2@3 220x0@4 "},
        {"CSV with quotes and CRLF",
         "References,Value,Quantity\r\n\"R1,R2\",4k7,2\r\n\"R3\",\"10 k\",\"1\"\r\n",
         InventoryForm::Csv, "4700x2@2[R1,R2] 10000x1@3[R3] "},
        {"CSV with semicolons, doubled quotes, decimal counts, column names in any case",
         "\"Name\";\"RESISTANCE\";\" in stock \"\n\"R \"\"a\"\"\";\"4.7k\";\"15,0\"\n;\"1k\";\n",
         InventoryForm::Csv, "4700x15@2 1000xany@3 "},
        {"a quoted field over two lines", "Value,References\n4k7,\"R1,\nR2\"\n10k,R3\n",
         InventoryForm::Csv, "4700xany@2[R1,\nR2] 10000xany@4[R3] "},
        {"TSV with a tolerance column and one in the value",
         "Value\tQty\tTolerance\n4k7\t2\t1%\n680 5%\t1\t\n", InventoryForm::Tsv,
         "4700x2@2~1 680x1@3~5 "},
        {"a value column of the second choice, a count of the last", "Comment,Amount\n2k2,+7\n",
         InventoryForm::Csv, "2200x7@2 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Inventory inventory = readInventory(c.text);
        ASSERT_TRUE(inventory.ok()) << inventory.refusal;
        EXPECT_EQ(inventory.form, c.form);
        EXPECT_EQ(rowsOf(inventory), c.rows);
    }
}

TEST(Inventory, SkipsRowsThatAreNoResistorAndSaysWhich) {
    std::string text = "Value,Qty\n100nF,2\n4k7,1\n,3\n1N4148,1\n";
    for (int i = 0; i < 6; ++i)
        text += "BC547,1\n";
    const Inventory inventory = readInventory(text);
    ASSERT_TRUE(inventory.ok()) << inventory.refusal;
    EXPECT_EQ(rowsOf(inventory), "4700x1@3 ");
    EXPECT_EQ(inventory.skipped, 9u);
    EXPECT_EQ(inventory.firstSkipped, (std::vector<std::size_t>{2, 4, 5, 6, 7}));
}

TEST(Inventory, RefusesWhatItCannotReadByItsLine) {
    // The text with zero bytes is built with an explicit length of 15, because a std::string made
    // from the bare literal would end before the first zero. Its literal is split after \x7f,
    // since the E that follows would otherwise be read as a further hex digit.
    const struct {
        std::string text;
        std::size_t line;
        std::string refusal;
    } cases[] = {
        {"Ref,Part,Qty\nR1,4k7,2\n", 1,
         "the header names no value column: one of Value, Resistance or Comment is needed"},
        {"Value;Qty\n4k7;2\n10k;2.5\n", 3, "the count \"2.5\" is not a whole number"},
        {"4k7 1\n10k -3\n", 2, "the count \"-3\" is negative"},
        {"4k7 1e3\n", 1, "the count \"1e3\" is not a whole number"},
        {"4k7 1000000001\n", 1,
         "the count \"1000000001\" is more than 1000000000, more than a drawer holds"},
        {"Value,Qty\n4k7,\"2\n", 2, "a quoted field does not end"},
        {std::string("4k7\n1k\n\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     15),
         3, "holds a zero byte: it is no text, not a list of parts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Inventory inventory = readInventory(c.text);
        EXPECT_EQ(inventory.badLine, c.line);
        EXPECT_EQ(inventory.refusal, c.refusal);
        EXPECT_TRUE(inventory.rows.empty());
    }
}

// Rows of one value are merged. 1k has 2 + 3 = 5, and 10k has 0 + 1 = 1 and so is in stock. 4k7
// appears once without a count, which makes it unlimited whatever the other row adds. Only 220,
// whose total is 0, lands in outOfStock. One row with a count is enough for counted to be true.
TEST(Inventory, AStockAddsUpItsCountsAndLeavesOutWhatIsOutOfStock) {
    const StockReading stock = readStock("1k 2\n4k7\n1k 3\n220 0\n4k7 5\n10k 0\n10k 1\n", 100);
    ASSERT_TRUE(stock.ok()) << stock.refusal;
    ASSERT_EQ(stock.parts.size(), 3u);
    EXPECT_EQ(stock.parts[0].text(), "1000");
    EXPECT_EQ(stock.parts[1].text(), "4700");
    EXPECT_EQ(stock.parts[2].text(), "10000");
    EXPECT_EQ(stock.counts, (std::vector<std::uint64_t>{5, kUnlimited, 1}));
    ASSERT_EQ(stock.outOfStock.size(), 1u);
    EXPECT_EQ(stock.outOfStock[0].text(), "220");
    EXPECT_TRUE(stock.counted);
    EXPECT_FALSE(readStock("1k\n2k\n", 100).counted);
}

std::string readSample(const std::string& name) {
    // Binary mode hands the line ends to the reader as they are in the file.
    std::ifstream in(std::string(ZEL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    // A UTF-8 byte order mark is taken off here, so the reader gets the text without it.
    if (all.starts_with("\xef\xbb\xbf"))
        all.erase(0, 3);
    return all;
}

// Every sample, whole: each notation it holds read as what it says.
TEST(Inventory, ReadsEveryRowOfTheSamples) {
    const struct {
        const char* file;
        InventoryForm form;
        std::string rows;
        std::size_t skipped;
    } cases[] = {
        {"counted.txt", InventoryForm::Lines,
         "100x12@5 220x8@6 470x10@7 1000x3@8 1000x2@9 2200x6@10 4700x25@11 5600x2@12 "
         "10000x1@13 22000x4@14 47000x0@15 100000x7@16 330xany@17 ",
         0},
        {"inventory.csv", InventoryForm::Csv, "4700x40@2 10000x15@3 1000x8@5 2200x0@6 330x5@7 ", 1},
        {"board.csv", InventoryForm::Csv,
         "4700x3@2[R1,R2,R3] 11000x2@3[R4,R5] 3200x1@4[R6] 5600x1@7[R7] 1500000x1@8[R8] "
         "100x1@9[R9] ",
         2},
        {"kicad.tsv", InventoryForm::Tsv, "4700x2@2~1 680x1@3~5 12000x1@4 ", 0},
        {"drawer.txt", InventoryForm::Lines,
         "100xany@6 220xany@7 470xany@8 1000xany@9 2200xany@10 4700xany@11 10000xany@12 "
         "22000xany@13 47000xany@14 100000xany@15 330xany@18 1500xany@19 6800xany@20 "
         "68000xany@21 1000000xany@22 ",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Inventory inventory = readInventory(readSample(c.file));
        ASSERT_TRUE(inventory.ok()) << inventory.refusal;
        EXPECT_EQ(inventory.form, c.form);
        EXPECT_EQ(rowsOf(inventory), c.rows);
        EXPECT_EQ(inventory.skipped, c.skipped);
    }
}

// R1 = R2 needs two of the value, in the nearest pair and in a ranked search alike.
TEST(Inventory, ADividerOfOnePartHeldOnceTakesAnotherPair) {
    // 5 V out of 10 V needs two equal resistors, so without counts the best pair is one value used
    // twice, which takes two pieces of it.
    const std::vector<Decimal> parts{parseResistance("10k").ohms, parseResistance("22k").ohms};
    const Decimal vin("10", 0), vout("5", 0);
    EXPECT_EQ(nearestDivider(parts, vin, vout).r2.text(), "10000");
    // Counts stand in the order of parts: the first is for 10k, the second for 22k.
    const std::vector<std::uint64_t> once{1, 1}, twice{2, 1};
    const Divider limited = nearestDivider(parts, vin, vout, once);
    EXPECT_NE(limited.r1, limited.r2);
    EXPECT_EQ(nearestDivider(parts, vin, vout, twice).r1,
              nearestDivider(parts, vin, vout, twice).r2);
    DividerQuery query{vin, vout, Decimal("1", 0), std::nullopt, std::nullopt, std::nullopt, 3};
    const DividerDesign free = designDivider(parts, query);
    EXPECT_EQ(free.pairs.front().r1.text(), "10000");
    EXPECT_EQ(free.pairs.front().r2.text(), "10000");
    // One 10k and two 22k: 22k/22k, then 10k/22k and 22k/10k; no 10k/10k.
    const DividerDesign design = designDivider(parts, query, std::vector<std::uint64_t>{1, 2});
    ASSERT_EQ(design.pairs.size(), 3u);
    EXPECT_EQ(design.pairs[0].r1.text(), "22000");
    EXPECT_EQ(design.pairs[0].r2.text(), "22000");
    for (const DividerPair& pair : design.pairs)
        EXPECT_FALSE(pair.r1 == pair.r2 && pair.r1.text() == "10000");
    // With one piece of each, only the two mixed orders are left, 10k/22k and 22k/10k, so the
    // search returns fewer pairs than the three it found above.
    EXPECT_EQ(designDivider(parts, query, once).pairs.size(), 2u);
}

} // namespace
