// The entity reader in process, its records written through the record writer and compared
// byte for byte: small drawings of one fault each with their records written by hand, read in
// blocks of many sizes so that every line and value falls across the end of a read somewhere;
// the drawings of the usual R12 form, which must give the word scan's bytes; and the test
// drawings and the shared real drawings for every layer that holds polylines, which must give
// the records and the failure of the plain reading in plain_dxf_reader.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chunked_reads.h"
#include "drawing_folders.h"
#include "drawing_lines.h"
#include "plain_dxf_reader.h"
#include "readers/entities/entity_reader.h"
#include "readers/entities/group_input.h"
#include "readers/words/drawing_scan.h"
#include "readers/words/globals.h"
#include "record_lines.h"
#include "records/record_output.h"
#include "records/record_writer.h"
#include "scratch_files.h"

namespace {

using polydump::GroupInput;

// These drawings test the groups as the drawing stores them; the world geometry has its own tests.
const polydump::EntityReadOptions kStoredGeometry{polydump::Geometry::stored};

// What a reading gives: the point-list bytes, and where it failed (line 0: it did not).
struct Outcome {
  // The bytes the record writer put in the records file during one reading, taken back whole
  // through the scratch files; cases compare them with hand-written records built by records().
  std::string records;
  // Set from the reading's line only when its failure flag is set, so it follows the same
  // 0-means-no-failure rule as Case::failure_line and as the plain reading's line in the
  // comparisons below.
  std::uint64_t failure_line = 0;
  std::string expected;  // the message's words on what the line should have held
};

// Each reading of a test, by the program or by the word scan, writes its drawing and records over
// the same scratch paths in files_ and takes the records back before the next reading, so readings
// within a test run one after another.
class EntityReaderTest : public testing::Test {
 protected:

  /// The program's reading of drawing for layer: from a file in blocks of the default size,
  /// or in reads of block_size bytes each.
  Outcome program_reading(const std::string& drawing, const std::string& layer,
                          std::size_t block_size = GroupInput::kDefaultBlockSize) {
    // The EXPECT only records a failed create; the reading still goes on, and the records taken
    // afterwards then show the fault as a mismatch as well.
    polydump::RecordWriter writer;
    EXPECT_TRUE(writer.create(files_.records().c_str()));
    // The output is bound to the writer and to one layer, so each reading gives the records of a
    // single layer; expect_plain_reading calls this once per layer and block size.
    polydump::RecordOutput output(writer, layer);
    GroupInput input;
    polydump::EntityReadFailure failure;
    // The default size sends the drawing through a real file, and every other size through
    // ChunkedReads; since kBlockSizes ends with the default, each small case is read both ways.
    if (block_size == GroupInput::kDefaultBlockSize) {
      files_.write_drawing(drawing);
      EXPECT_TRUE(input.open(files_.drawing().c_str()));
      failure = polydump::read_entities(input, output, kStoredGeometry);
    } else {
      // The source lives only in this branch, so read_entities must be called inside it, while the
      // descriptor given to attach is still open.
      const ChunkedReads source(drawing, block_size);
      input.attach(source.fd(), block_size);
      failure = polydump::read_entities(input, output, kStoredGeometry);
    }
    // Both branches must end with no read error, so the records and failure line compared by the
    // caller come from the drawing's bytes and not from a fault of the input.
    EXPECT_EQ(input.read_error(), 0);
    // The input is closed and the writer closed before take_records, so the records taken are
    // those of a finished reading.
    input.close();
    EXPECT_TRUE(writer.close());
    return {files_.take_records(), failure.failed ? failure.line : 0, failure.expected};
  }

  /// The records of the word scan of drawing for layer.
  std::string word_scan_records(const std::string& drawing, const std::string& layer) {
    // The word scan works on the same scratch drawing path and records path as program_reading, so
    // the records of both readers come back through take_records in the same way and compare byte
    // for byte.
    files_.write_drawing(drawing);
    EXPECT_TRUE(f1.open(files_.drawing().c_str()) && f2.create(files_.records().c_str()));
    scan_drawing(dialogue_scan, layer.c_str());
    // Both are closed before the records are taken, as in program_reading.
    f1.close();
    f2.close();
    return files_.take_records();
  }

  /// For every layer that holds polylines, the program reads drawing as the plain reading
  /// does, in blocks of the default size and of block_size.
  void expect_plain_reading(const std::string& drawing, std::size_t block_size) {
    // The layers come from the plain reading, so every layer it finds with polylines is also read
    // by the program.
    std::vector<std::string> layers = plain_dxf::polyline_layers(drawing);
    // Layer 0 always: it holds the meshes of some drawings, which must give nothing, and a
    // layer without polylines still gets the extents.
    if (std::find(layers.begin(), layers.end(), "0") == layers.end()) layers.push_back("0");
    for (const std::string& layer : layers) {
      SCOPED_TRACE("layer " + layer);
      // The plain reading is made once per layer and then serves as the reference for both block
      // sizes.
      const plain_dxf::Reading plain = plain_dxf::read(drawing, layer);
      // The default size reads through a file and block_size through ChunkedReads, so a single
      // call checks both input paths against the plain reading.
      for (const std::size_t size : {GroupInput::kDefaultBlockSize, block_size}) {
        const Outcome program = program_reading(drawing, layer, size);
        EXPECT_EQ(program.records, plain.records) << "in blocks of " << size;
        // Only the failure line is compared here; the message's words are checked only on the
        // small cases, where Case gives them.
        EXPECT_EQ(program.failure_line, plain.failed ? plain.line : 0) << "in blocks of " << size;
      }
    }
  }

 private:
  // The argument names the scratch files of this test suite; every reading in one test shares
  // them.
  ScratchFiles files_{"entities"};
};

// Blocks of a byte or a few put every line across the end of a read; the default is the
// program's.
const std::size_t kBlockSizes[] = {1, 2, 3, 7, 64, GroupInput::kDefaultBlockSize};

// Its $EXTMIN gives record 4 with -1.5 and -2.5 and its $EXTMAX record 5 with 100 and 200.125,
// while the 30 groups give nothing.
const char* const kHeader =
    "0|SECTION|2|HEADER|9|$ACADVER|1|AC1009|9|$EXTMIN|10|-1.5|20|-2.5|30|0.0|9|$EXTMAX|10|100|20|200.125|30|0.0|"
    "0|ENDSEC|";
// Values are written with six decimals, so 200.125 gives 200.125000; the record 6 of zeros follows
// record 5, as the case that reads the variables in file order shows.
const char* const kHeaderRecords[] = {"4 -1.500000 -2.500000", "5 100.000000 200.125000", "6 0.000000 0.000000"};

// One polyline in the AutoCAD R12 layout and in the R2000 layout, with handles, owner handles
// and subclass markers before the layer and between the layer and the values.
const char* const kR12Polyline =
    "0|SECTION|2|ENTITIES|0|POLYLINE|8|L|66|1|70|0|0|VERTEX|8|L|10|1.5|20|2.5|30|0.0|0|VERTEX|8|L|10|3|20|-4|30|0|"
    "0|SEQEND|8|L|0|ENDSEC|0|EOF";
// Its points are those of kR12Polyline, so both layouts must give the same records, the polyline
// string built in cases().
const char* const kR2000Polyline =
    "0|SECTION|2|ENTITIES|"
    "0|POLYLINE|5|2F|330|1F|100|AcDbEntity|8|L|100|AcDb2dPolyline|66|1|10|0.0|20|0.0|30|0.0|70|0|"
    "0|VERTEX|5|30|330|2F|100|AcDbEntity|8|L|100|AcDbVertex|100|AcDb2dVertex|10|1.5|20|2.5|30|0.0|70|0|"
    "0|VERTEX|5|31|330|2F|100|AcDbEntity|8|L|100|AcDbVertex|100|AcDb2dVertex|10|3|20|-4|30|0.0|70|0|"
    "0|SEQEND|5|32|330|2F|100|AcDbEntity|8|L|0|ENDSEC|0|EOF";

// One small drawing with the records and failure expected for one layer; the test checks the plain
// reading and the program against these same fields.
struct Case {
  // Shown through SCOPED_TRACE, so a failing comparison names its case.
  const char* what;
  std::string drawing;
  std::string layer;
  std::string records;
  std::uint64_t failure_line = 0;  // 0: the drawing is read to its end
  const char* failure_words = "";  // what the message says the line should hold
};

// Built afresh on each call, because the drawings are std::string values made by lines() and
// crlf().
std::vector<Case> cases() {
  // A polyline opens with record 7 of zeros, its first point gives record 1 and each later point
  // record 0: the points (1.5, 2.5) and (3, -4) of both polyline layouts give these three lines.
  const std::string polyline = records({"7 0.000000 0.000000", "1 1.500000 2.500000", "0 3.000000 -4.000000"});
  const std::string header = records({kHeaderRecords[0], kHeaderRecords[1], kHeaderRecords[2]});
  // With the CR the line is 4096 bytes and still matches the layer; with two spaces it is 4097 and
  // is cut. Likewise "1.5" with 4092 spaces and a CR makes 4096 bytes and reads whole, while "1.5"
  // with 4094 spaces makes 4097 and fails as "a number".
  const std::string longest_layer(4095, 'W');
  // Failure lines count every line from 1: in "group code not an integer", x10 is the 15th line,
  // and the vertex at (1, 2) read before it gives no record, so only the record 7 remains.
  return {
      {"R12 polyline after a header", lines(std::string(kHeader) + kR12Polyline), "L", header + polyline},
      {"R2000 polyline", lines(kR2000Polyline), "L", polyline},
      {"R2000 polyline, CR LF", crlf(lines(kR2000Polyline)), "L", polyline},
      {"LWPOLYLINE with bulges, widths and elevation",
       lines("0|LWPOLYLINE|5|2A|330|1F|100|AcDbEntity|8|L|100|AcDbPolyline|90|3|70|1|43|0.0|38|5.0|"
             "10|1.5|20|2.5|42|0.5|10|3|20|-4|40|1|41|1|10|5|20|6|0|EOF"),
       "L", records({"7 0.000000 0.000000", "1 1.500000 2.500000", "0 3.000000 -4.000000", "0 5.000000 6.000000"})},
      {"LWPOLYLINE points without a 20, a 20 before any 10 and a second 20 not looked at",
       lines("0|LWPOLYLINE|8|L|20|y|10|1|10|2|20|3|20|y|10|4|0|EOF"), "L",
       records({"7 0.000000 0.000000", "1 1.000000 0.000000", "0 2.000000 3.000000", "0 4.000000 0.000000"})},
      {"LWPOLYLINE without points", lines("0|LWPOLYLINE|8|L|90|0|0|EOF"), "L", records({"7 0.000000 0.000000"})},
      {"polygon mesh skipped with its vertices, which are not looked at",
       lines("0|POLYLINE|8|L|70|17|71|2|72|2|0|VERTEX|8|L|10|1|20|1|70|64|0|VERTEX|8|L|10|zz|20|2|70|x|"
             "0|SEQEND|0|POLYLINE|8|L|70|1|0|VERTEX|10|5|20|6|0|SEQEND|0|EOF"),
       "L", records({"7 0.000000 0.000000", "1 5.000000 6.000000"})},
      {"polyface mesh skipped",
       lines("0|POLYLINE|8|L|70|64|0|VERTEX|8|L|10|1|20|1|70|192|0|VERTEX|8|L|10|0|20|0|70|128|71|1|72|2|73|3|"
             "0|SEQEND|0|EOF"),
       "L", ""},
      {"polyline flags -1 hold the mesh bits",
       lines("0|POLYLINE|8|L|70|-1|0|VERTEX|10|1|20|2|0|SEQEND|0|EOF"), "L", ""},
      {"spline frame points skipped",
       lines("0|POLYLINE|8|L|70|4|0|VERTEX|10|0|20|0|70|16|0|VERTEX|10|1|20|1|70|8|0|VERTEX|10|2|20|2|70|16|"
             "0|VERTEX|10|3|20|4|70|8|0|SEQEND|0|EOF"),
       "L", records({"7 0.000000 0.000000", "1 1.000000 1.000000", "0 3.000000 4.000000"})},
      {"vertices on another layer than their polyline",
       lines("0|POLYLINE|8|L|0|VERTEX|8|V|10|1.5|20|2.5|0|VERTEX|8|V|10|3|20|-4|0|SEQEND|8|V|0|EOF"), "L", polyline},
      {"vertices on the chosen layer, their polyline not",
       lines("0|POLYLINE|8|L|0|VERTEX|8|V|10|1.5|20|2.5|0|SEQEND|8|V|0|EOF"), "V", ""},
      {"no group 8: layer 0", lines("0|POLYLINE|70|0|0|VERTEX|10|1|20|2|0|SEQEND|0|LWPOLYLINE|10|3|20|4|0|EOF"),
       "0", records({"7 0.000000 0.000000", "1 1.000000 2.000000", "7 0.000000 0.000000", "1 3.000000 4.000000"})},
      {"vertices without a 20 or a 10, no EOF",
       lines("0|POLYLINE|8|L|0|VERTEX|10|1.5|30|7|0|VERTEX|20|2.5|0|VERTEX|0|SEQEND"), "L",
       records({"7 0.000000 0.000000", "1 1.500000 0.000000", "0 0.000000 2.500000", "0 0.000000 0.000000"})},
      {"only the first 70 of a polyline and the first 10, 20 and 70 of a vertex",
       lines("0|POLYLINE|8|L|70|0|70|x|8|M|0|VERTEX|10|1|10|x|20|2|20|x|70|0|70|16|0|SEQEND"), "L",
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"polyline that ends the drawing", "0\nPOLYLINE\n8\nL\n0\nVERTEX\n10\n1\n20\n2", "L",
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"header variables without a 20 or a 10",
       lines("0|SECTION|2|HEADER|9|$EXTMIN|10|1|30|0|9|$EXTMAX|20|2|0|ENDSEC|0|EOF"), "L", ""},
      {"header variables in file order, each time, their first 10 and 20",
       lines("0|SECTION|2|HEADER|9|$EXTMAX|10|5|20|6|10|x|9|$EXTMIN|20|2|10|1|0|ENDSEC|"
             "0|SECTION|2|HEADER|9|$EXTMIN|10|3|20|4"),
       "L",
       records({"5 5.000000 6.000000", "6 0.000000 0.000000", "4 1.000000 2.000000", "4 3.000000 4.000000"})},
      {"extents variables outside the header",
       lines("0|SECTION|2|ENTITIES|9|$EXTMIN|10|1|20|2|0|ENDSEC|0|SECTION|2|HEADERS|9|$EXTMAX|10|1|20|2|0|EOF"),
       "L", ""},
      {"layer code with a space",
       lines("0|LWPOLYLINE|8|Layer 01|10|1|20|2|0|LWPOLYLINE|8|Layer|10|3|20|4|0|EOF"), "Layer 01",
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"long layer code",
       lines("0|POLYLINE|8|TERRAIN_-_LIGNES_D_ARETES_OF_THE_NORTH_COAST|0|VERTEX|10|1|20|2|0|SEQEND"),
       "TERRAIN_-_LIGNES_D_ARETES_OF_THE_NORTH_COAST", records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"layer code of 4095 bytes before a CR",
       "0\r\nLWPOLYLINE\r\n8\r\n" + longest_layer + "\r\n10\r\n1\r\n20\r\n2\r\n", longest_layer,
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"layer line longer than 4096 bytes is cut and matches nothing",
       "0\nLWPOLYLINE\n8\n" + longest_layer + "  \n10\n1\n20\n2\n", longest_layer, ""},
      {"a group 2 not right after SECTION names no section",
       lines("0|SECTION|0|X|2|HEADER|9|$EXTMIN|10|1|20|2|0|EOF"), "L", ""},
      {"polylines not wanted in the HEADER section leave its variables read",
       lines("0|SECTION|2|HEADER|0|POLYLINE|8|M|0|VERTEX|10|1|20|2|9|$EXTMIN|10|3|20|4|0|LWPOLYLINE|8|M|10|1|20|2|"
             "9|$EXTMAX|10|5|20|6|0|ENDSEC|0|EOF"),
       "L", records({"4 3.000000 4.000000", "5 5.000000 6.000000", "6 0.000000 0.000000"})},
      {"groups passed over, after codes spelled as before, are still found wrong",
       lines("0|TEXT|8|M|1|a|1|b|1|c|010|x|1|d|x|e|0|EOF"), "L", "", 15, "a group code"},
      {"a polyline in the HEADER section",
       lines("0|SECTION|2|HEADER|0|POLYLINE|8|L|0|VERTEX|10|1|20|2|0|SEQEND|0|ENDSEC|0|EOF"), "L",
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"group-code line longer than 4096 bytes", std::string(4100, ' ') + "0\nLWPOLYLINE\n8\nL\n10\n1\n20\n2\n", "L",
       "", 1, "a group code"},
      {"CR LF and a Ctrl-Z after EOF", crlf(lines(kR12Polyline)) + "\x1A" + "0\r\nPOLYLINE\r\n", "L", polyline},
      {"Ctrl-Z ends the drawing inside a line",
       "0\nLWPOLYLINE\n8\nL\n10\n1\n20\n2.5\x1A" "9\n0\nLWPOLYLINE\n", "L",
       records({"7 0.000000 0.000000", "1 1.000000 2.500000"})},
      {"comments",
       lines("999|made by hand: 0 POLYLINE|0|POLYLINE|999|8|8|L|999|0|0|VERTEX|10|1|999|x|20|2|0|SEQEND|999|EOF|"
             "0|EOF"),
       "L", records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"extended data",
       lines("0|POLYLINE|8|L|70|0|1001|ACAD|1000|text|1070|x|1010|y|1020|z|1040|w|1002|{|1002|}|-2147483648|v|"
             "0|VERTEX|10|1|20|2|1001|APP|1010|9|1020|9|1070|q|0|SEQEND|0|EOF"),
       "L", records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"unknown sections and entities; any other entity ends the vertices",
       lines("0|SECTION|2|OBJECTS|0|DICTIONARY|10|x|20|y|70|z|0|ENDSEC|0|SECTION|2|ENTITIES|"
             "0|CIRCLE|8|L|10|1|20|2|40|3|0|POLYLINE|8|L|0|VERTEX|10|1|20|2|0|LINE|8|L|10|5|20|5|"
             "0|VERTEX|10|3|20|4|0|SEQEND|0|ENDSEC|0|EOF"),
       "L", records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"vertices not after a polyline",
       lines("0|VERTEX|8|L|10|1|20|2|0|POLYLINE|8|L|0|SEQEND|0|VERTEX|8|L|10|3|20|4|0|EOF"), "L",
       records({"7 0.000000 0.000000"})},
      {"polyline in a block definition, as stored",
       lines("0|SECTION|2|BLOCKS|0|BLOCK|8|0|2|B|10|100|20|100|0|POLYLINE|8|L|0|VERTEX|10|1|20|2|0|SEQEND|"
             "0|ENDBLK|0|ENDSEC|0|SECTION|2|ENTITIES|0|INSERT|8|L|2|B|10|5|20|5|0|ENDSEC|0|EOF"),
       "L", records({"7 0.000000 0.000000", "1 1.000000 2.000000"})},
      {"nothing after EOF is read", lines("0|POLYLINE|8|L|0|EOF|xx|0|VERTEX|10|x"), "L",
       records({"7 0.000000 0.000000"})},
      {"group codes right-aligned, left-aligned, signed and with zeros",
       lines("  0|POLYLINE|8  |L|  0|VERTEX|010|7|+20|8|\t0|VERTEX| 10|1|  20|2|0|SEQEND"), "L",
       records({"7 0.000000 0.000000", "1 7.000000 8.000000", "0 1.000000 2.000000"})},
      {"values with spaces, tabs and carriage returns around them",
       lines("0| POLYLINE\r \r|8|  L \t|0|VERTEX|10|  1.5 \r|20|\t-2 |0|SEQEND| 0 |  EOF  |0|VERTEX"), "L",
       records({"7 0.000000 0.000000", "1 1.500000 -2.000000"})},
      {"numbers of every form",
       lines("0|LWPOLYLINE|8|L|10|.5|20|5.|10|1E2|20|-1e-2|10|+INF|20|-NAN|10|1e400|20|-1e-400|10|-0.0000004|"
             "20|0.0000025|10|0.1234565|20|0.0078125|10|0.0234375|20|-000|10|0000012.5|20|+NAN|10|-INF|"
             "20|402150.2500000000000000000001|10|6203410.49999999999999999999|20|-4.22994972382185e-014"),
       "L",
       records({"7 0.000000 0.000000", "1 0.500000 5.000000", "0 100.000000 -0.010000", "0 +INF -NAN",
                "0 +INF 0.000000", "0 0.000000 0.000003", "0 0.123456 0.007812", "0 0.023438 0.000000",
                "0 12.500000 +NAN", "0 -INF 402150.250000", "0 6203410.500000 0.000000"})},
      {"a value line of 4096 bytes, its CR included, is whole",
       "0\nPOLYLINE\n8\nL\n0\nVERTEX\n10\n1.5" + std::string(4092, ' ') + "\r\n20\n2\n", "L",
       records({"7 0.000000 0.000000", "1 1.500000 2.000000"})},

      // Errors: the line and what it should have held; the records before stay.
      {"group code not an integer", lines("0|SECTION|2|ENTITIES|0|POLYLINE|8|L|0|VERTEX|10|1|20|2|x10|3"), "L",
       records({"7 0.000000 0.000000"}), 15, "a group code"},
      {"group code with a point", lines("0|LWPOLYLINE|8|L|10|1|20|2|10.0|3"), "L",
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"}), 9, "a group code"},
      {"group code beyond int", lines("0|LWPOLYLINE|8|L|2147483648|x"), "L", "", 5, "a group code"},
      {"empty group-code line", lines("0|LWPOLYLINE||L"), "L", "", 3, "a group code"},
      {"value missing at the end", lines("0|LWPOLYLINE|8|L|10|1|20"), "L", records({"7 0.000000 0.000000"}), 8,
       "the value of group 20"},
      {"value missing at the end, no line feed", "0\nSECTION\n2\nENTITIES\n999", "L", "", 6,
       "the value of group 999"},
      {"value missing at a Ctrl-Z", "0\nPOLYLINE\n8\x1A\nL\n", "L", "", 4, "the value of group 8"},
      {"coordinate with a comma", lines("0|POLYLINE|8|L|0|VERTEX|10|1,5|20|2"), "L", records({"7 0.000000 0.000000"}),
       8, "a number"},
      {"coordinate with an exponent without digits", lines("0|POLYLINE|8|L|0|VERTEX|10|1|20|1e"), "L",
       records({"7 0.000000 0.000000"}), 10, "a number"},
      {"coordinate INF without a sign", lines("0|LWPOLYLINE|8|L|10|INF"), "L", records({"7 0.000000 0.000000"}), 6,
       "a number"},
      {"coordinate in hexadecimal", lines("0|LWPOLYLINE|8|L|10|1|20|0x10"), "L", records({"7 0.000000 0.000000"}), 8,
       "a number"},
      {"coordinate of an LWPOLYLINE on another layer, not looked at", lines("0|LWPOLYLINE|8|M|10|x|0|EOF"), "L", ""},
      {"empty coordinate", lines("0|POLYLINE|8|L|0|VERTEX|20| "), "L", records({"7 0.000000 0.000000"}), 8,
       "a number"},
      {"coordinate line longer than 4096 bytes",
       "0\nPOLYLINE\n8\nL\n0\nVERTEX\n10\n1.5" + std::string(4094, ' ') + "\n20\n2\n", "L",
       records({"7 0.000000 0.000000"}), 8, "a number"},
      {"extents coordinate not a number",
       lines("0|SECTION|2|HEADER|9|$EXTMIN|10|1|20|2|9|$EXTMAX|10|1 2|20|3"), "L",
       records({"4 1.000000 2.000000"}), 14, "a number"},
      {"polyline flags not an integer", lines("0|POLYLINE|8|M|70|1.0|0|VERTEX|10|1|20|2|0|SEQEND"), "L", "", 6,
       "an integer"},
      {"vertex flags not an integer", lines("0|POLYLINE|8|L|0|VERTEX|10|1|20|2|70|x|0|SEQEND"), "L",
       records({"7 0.000000 0.000000"}), 12, "an integer"},
      {"vertex flags beyond int", lines("0|POLYLINE|8|L|0|VERTEX|70|2147483648|0|SEQEND"), "L",
       records({"7 0.000000 0.000000"}), 8, "an integer"},
      {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1A\0\0\0SECTION", 31), "L", "", 1, "binary"},
      {"empty file", "", "L", "", 1, "a group code"},
      {"nothing before a Ctrl-Z", "\x1A" "0\nEOF\n", "L", "", 1, "a group code"},
      {"layer after the points", lines("0|LWPOLYLINE|10|1|20|2|8|L|10|3|20|4|0|EOF"), "0",
       records({"7 0.000000 0.000000", "1 1.000000 2.000000"}), 7, "before the points"},
      {"layer after the points of another layer", lines("0|LWPOLYLINE|90|2|10|1|20|2|8|L|0|EOF"), "L", "", 9,
       "before the points"},
  };
}

// Each case is checked first against the plain reading, so the reference used on whole drawings is
// itself held to the hand-written records, and then against the program at every block size.
TEST_F(EntityReaderTest, SmallDrawingsGiveTheirRecordsInBlocksOfEverySize) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    const plain_dxf::Reading plain = plain_dxf::read(c.drawing, c.layer);
    EXPECT_EQ(plain.records, c.records) << "plain reading";
    EXPECT_EQ(plain.failed ? plain.line : 0, c.failure_line) << "plain reading";
    // Six sizes: 1, 2, 3, 7, 64 and the default, the last of them read from a file.
    for (const std::size_t block_size : kBlockSizes) {
      SCOPED_TRACE("blocks of " + std::to_string(block_size));
      const Outcome program = program_reading(c.drawing, c.layer, block_size);
      EXPECT_EQ(program.records, c.records);
      EXPECT_EQ(program.failure_line, c.failure_line);
      // A case that does not fail has empty failure_words, and find of an empty string gives 0, so
      // this check holds for it whatever the message says.
      EXPECT_NE(program.expected.find(c.failure_words), std::string::npos) << program.expected;
    }
  }
}

// The reader stops at EOF: what follows it may be anything, even bytes that no drawing holds.
TEST_F(EntityReaderTest, StopsAtEofWhateverFollows) {
  // The length 6 keeps the NUL byte in the string, where a plain C string would end before it; the
  // bytes follow the EOF line, so the reader must stop there and give the polyline's records with
  // no failure.
  const std::string drawing = lines(kR2000Polyline) + std::string("\0\xFF\n9\n\x1A", 6) + std::string(9000, 'x');
  // The default block size, so this drawing is read from a file.
  const Outcome program = program_reading(drawing, "L");
  EXPECT_EQ(program.records, records({"7 0.000000 0.000000", "1 1.500000 2.500000", "0 3.000000 -4.000000"}));
  EXPECT_EQ(program.failure_line, 0u);
}

// On drawings of the usual R12 form, where the word scan finds every layer code in its
// windows, both readers write the same bytes.
TEST_F(EntityReaderTest, UsualR12DrawingsGiveTheWordScansRecords) {
  // Each drawing is compared with the word scan for one layer; map1.dxf is read for two spellings
  // of one layer name, and each must match the word scan's records, whatever these are.
  const struct {
    std::filesystem::path drawing;
    const char* layer;
  } drawings[] = {
      {std::filesystem::path(POLYDUMP_EXAMPLES) / "map1.dxf", "HA_6292"},
      {std::filesystem::path(POLYDUMP_EXAMPLES) / "map1.dxf", "ha_6292"},
      {std::filesystem::path(POLYDUMP_TESTDATA) / "jsdxf-issue42.dxf", "0"},
      {std::filesystem::path(POLYDUMP_TESTDATA) / "jsdxf-issue29.dxf", "1"},
  };
  for (const auto& d : drawings) {
    SCOPED_TRACE(d.drawing.string() + ", layer " + d.layer);
    // The drawing is read into memory and written back to the scratch file by each reading, so
    // both readers see the same bytes.
    const std::string drawing = file_text(d.drawing);
    // ASSERT stops the test at a drawing that reads empty, before any reading compares its
    // records.
    ASSERT_FALSE(drawing.empty());
    const Outcome program = program_reading(drawing, d.layer);
    // The program must read each of these drawings to its end, as well as match the word scan.
    EXPECT_EQ(program.failure_line, 0u);
    EXPECT_EQ(program.records, word_scan_records(drawing, d.layer));
  }
}

TEST_F(EntityReaderTest, TestDrawingsGiveThePlainReading) {
  // Every .dxf or .DXF file of the test data folder, sorted by path, so failures are reported in a
  // stable order.
  std::vector<std::filesystem::path> drawings = drawings_in(POLYDUMP_TESTDATA);
  // The sample lies outside the test data folder, so it is added by hand.
  drawings.push_back(std::filesystem::path(POLYDUMP_EXAMPLES) / "map1.dxf");
  for (const auto& path : drawings) {
    SCOPED_TRACE(path.string());
    // Blocks of an odd size put the ends of reads at ever other places in the lines.
    expect_plain_reading(file_text(path), 61);
  }
}

TEST_F(EntityReaderTest, SharedRealDrawingsGiveThePlainReading) {
  // The folder's path is fixed when the tests are built, but the folder may be absent on the
  // machine that runs them.
  const std::filesystem::path folder = POLYDUMP_SHARED_DRAWINGS;
  // The macro's GTEST_SKIP or FAIL returns from the test body, so the loop below runs only when
  // the folder exists.
  SKIP_WITHOUT_SHARED_DRAWINGS(folder);
  for (const auto& path : drawings_in(folder)) {
    SCOPED_TRACE(path.string());
    // Each shared drawing is read at the default size and in blocks of 4099 bytes, for every layer
    // its plain reading finds.
    expect_plain_reading(file_text(path), 4099);
  }
}

}  // namespace
