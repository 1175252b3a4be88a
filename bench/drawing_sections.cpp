// The sections around the entities of the benchmark's survey drawings. The R12 layout is the
// plain one of survey exports; the AutoCAD 2000 layout has what AutoCAD 2000 writes besides:
// handles and owners for every table record and block, subclass markers, the CLASSES, BLOCKS
// and OBJECTS sections, and the blocks of the harbour symbols that its entities place.
#include "drawing_sections.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "survey_blocks.h"
#include "survey_entities.h"

namespace polydump::bench {

namespace {

// Fixed handles of an AutoCAD 2000 drawing, as AutoCAD gives them to a new drawing.
constexpr std::string_view kBlockRecordTable = "1";
constexpr std::string_view kLayerTable = "2";
constexpr std::string_view kLinetypeTable = "5";
constexpr std::string_view kRootDictionary = "C";
constexpr std::string_view kGroupDictionary = "D";
constexpr std::string_view kLayerZero = "10";
constexpr std::string_view kPaperSpace = "1B";

void section(DrawingWriter& d, std::string_view name) {
  d.group(0, "SECTION");
  d.group(2, name);
}

// The variables both layouts share, the extents among them.
void drawing_variables(DrawingWriter& d) {
  d.group(9, "$INSBASE");
  for (int code : {10, 20, 30}) d.group(code, "0.0");
  d.group(9, "$EXTMIN");
  d.coordinate(10, kMinEasting, 3);
  d.coordinate(20, kMinNorthing, 3);
  d.group(30, "-25.0");
  d.group(9, "$EXTMAX");
  d.coordinate(10, kMinEasting + kAreaSide, 3);
  d.coordinate(20, kMinNorthing + kAreaSide, 3);
  d.group(30, "48.5");
  d.group(9, "$LIMMIN");
  for (int code : {10, 20}) d.group(code, "0.0");
  d.group(9, "$LIMMAX");
  d.group(10, "420.0");
  d.group(20, "297.0");
}

// Each layer's colour number, from white on through the basic colours.
int layer_colour(std::size_t index) { return static_cast<int>((index + 6) % 7 + 1); }

void begin_r12(DrawingWriter& d) {
  d.group(999, "Coastal survey, generated for the throughput benchmark");
  section(d, "HEADER");
  d.group(9, "$ACADVER");
  d.group(1, "AC1009");
  drawing_variables(d);
  d.group(0, "ENDSEC");
  section(d, "TABLES");
  d.group(0, "TABLE");
  d.group(2, "LAYER");
  d.integer(70, static_cast<int>(std::size(kLayers)));
  for (std::size_t i = 0; i < std::size(kLayers); ++i) {
    d.group(0, "LAYER");
    d.group(2, kLayers[i]);
    d.integer(70, 0);
    d.integer(62, layer_colour(i));
    d.group(6, "CONTINUOUS");
  }
  d.group(0, "ENDTAB");
  d.group(0, "ENDSEC");
}

// A symbol table's head, up to its number of records.
void table(DrawingWriter& d, std::string_view name, std::string_view own, std::size_t records) {
  d.group(0, "TABLE");
  d.group(2, name);
  d.group(5, own);
  d.group(330, "0");
  d.group(100, "AcDbSymbolTable");
  d.integer(70, static_cast<int>(records));
}

// A table record's head, up to its name.
void record(DrawingWriter& d, std::string_view type, std::string_view own, std::string_view table,
            std::string_view subclass, std::string_view name) {
  d.group(0, type);
  d.group(5, own);
  d.group(330, table);
  d.group(100, "AcDbSymbolTableRecord");
  d.group(100, subclass);
  d.group(2, name);
}

void linetype(DrawingWriter& d, std::string_view own, std::string_view name, std::string_view description) {
  record(d, "LTYPE", own, kLinetypeTable, "AcDbLinetypeTableRecord", name);
  d.integer(70, 0);
  d.group(3, description);
  d.integer(72, 65);
  d.integer(73, 0);
  d.group(40, "0.0");
}

// The head of a block's BLOCK or ENDBLK, owned by the block's record.
void block_entity(DrawingWriter& d, std::string_view type, std::string_view own, std::string_view owner,
                  bool paper) {
  d.group(0, type);
  d.group(5, own);
  d.group(330, owner);
  d.group(100, "AcDbEntity");
  if (paper) d.integer(67, 1);
  d.group(8, "0");
}

// A block definition, its contents written between its BLOCK and ENDBLK by contents.
template <typename Contents>
void block(DrawingWriter& d, std::string_view begin, std::string_view end, std::string_view owner,
           const Symbol& symbol, Contents contents) {
  const std::string_view name = symbol.name;
  const bool paper = name == "*Paper_Space";
  block_entity(d, "BLOCK", begin, owner, paper);
  d.group(100, "AcDbBlockBegin");
  d.group(2, name);
  d.integer(70, 0);
  d.group(10, symbol.base_x);
  d.group(20, symbol.base_y);
  d.group(30, "0.0");
  d.group(3, name);
  d.group(1, "");
  contents();
  block_entity(d, "ENDBLK", end, owner, paper);
  d.group(100, "AcDbBlockEnd");
}

void empty_block(DrawingWriter& d, std::string_view begin, std::string_view end, std::string_view owner,
                 const char* name) {
  block(d, begin, end, owner, {name, "0.0", "0.0"}, [] {});
}

void begin_r2000(DrawingWriter& d) {
  section(d, "HEADER");
  d.group(9, "$ACADVER");
  d.group(1, "AC1015");
  d.group(9, "$ACADMAINTVER");
  d.integer(70, 6);
  d.group(9, "$DWGCODEPAGE");
  d.group(3, "ANSI_1252");
  drawing_variables(d);
  d.group(9, "$INSUNITS");
  d.integer(70, 6);
  d.group(9, "$MEASUREMENT");
  d.integer(70, 1);
  d.group(0, "ENDSEC");
  section(d, "CLASSES");
  d.group(0, "ENDSEC");

  section(d, "TABLES");
  table(d, "LTYPE", kLinetypeTable, 3);
  linetype(d, "14", "BYBLOCK", "");
  linetype(d, "15", "BYLAYER", "");
  linetype(d, "16", "CONTINUOUS", "Solid line");
  d.group(0, "ENDTAB");
  table(d, "LAYER", kLayerTable, std::size(kLayers));
  for (std::size_t i = 0; i < std::size(kLayers); ++i) {
    record(d, "LAYER", i == 0 ? std::string(kLayerZero) : d.handle(), kLayerTable, "AcDbLayerTableRecord",
           kLayers[i]);
    d.integer(70, 0);
    d.integer(62, layer_colour(i));
    d.group(6, "CONTINUOUS");
    d.integer(370, -3);
  }
  d.group(0, "ENDTAB");
  table(d, "BLOCK_RECORD", kBlockRecordTable, 2 + std::size(kSymbols));
  record(d, "BLOCK_RECORD", kModelSpace, kBlockRecordTable, "AcDbBlockTableRecord", "*Model_Space");
  record(d, "BLOCK_RECORD", kPaperSpace, kBlockRecordTable, "AcDbBlockTableRecord", "*Paper_Space");
  std::vector<std::string> symbol_records;
  for (const Symbol& symbol : kSymbols) {
    symbol_records.push_back(d.handle());
    record(d, "BLOCK_RECORD", symbol_records.back(), kBlockRecordTable, "AcDbBlockTableRecord", symbol.name);
  }
  d.group(0, "ENDTAB");
  d.group(0, "ENDSEC");

  section(d, "BLOCKS");
  empty_block(d, "20", "21", kModelSpace, "*Model_Space");
  empty_block(d, "1C", "1D", kPaperSpace, "*Paper_Space");
  for (std::size_t i = 0; i < std::size(kSymbols); ++i) {
    const std::string& owner = symbol_records[i];
    const std::string begin = d.handle();
    const std::string end = d.handle();
    block(d, begin, end, owner, kSymbols[i], [&] { symbol_contents(d, kSymbols[i], owner); });
  }
  d.group(0, "ENDSEC");
}

void dictionary(DrawingWriter& d, std::string_view own, std::string_view owner) {
  d.group(0, "DICTIONARY");
  d.group(5, own);
  d.group(330, owner);
  d.group(100, "AcDbDictionary");
  d.integer(281, 1);
}

}  // namespace

std::uint64_t first_free_handle(Layout layout) { return layout == Layout::kR12 ? 0x20 : 0x22; }

void begin_drawing(DrawingWriter& d) {
  if (d.layout() == Layout::kR12) {
    begin_r12(d);
  } else {
    begin_r2000(d);
  }
  section(d, "ENTITIES");
}

void end_drawing(DrawingWriter& d) {
  d.group(0, "ENDSEC");
  if (d.layout() == Layout::kR2000) {
    section(d, "OBJECTS");
    dictionary(d, kRootDictionary, "0");
    d.group(3, "ACAD_GROUP");
    d.group(350, kGroupDictionary);
    dictionary(d, kGroupDictionary, kRootDictionary);
    d.group(0, "ENDSEC");
  }
  d.group(0, "EOF");
}

}  // namespace polydump::bench
