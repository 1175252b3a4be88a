#include "readers/entities/entity_reader.h"

#include <string_view>

#include "numbers/number_text.h"
#include "text/text_encoding.h"

namespace polydump {
namespace {

// Polygon and polyface meshes list faces in their vertices, not a line.
constexpr int kMeshFlags = 16 | 64;
// A vertex of a spline's frame is a control point, not on the drawn curve.
constexpr int kSplineFrameFlag = 16;
constexpr std::string_view kDefaultLayer = "0";

enum class Entity { other, polyline, vertex, lwpolyline };
enum class Variable { other, extmin, extmax };

// The state of the one pass: where the groups stand and what the entity or header variable
// being read has given so far. Everything is decided when the next group 0 (or 9) ends it.
class EntityReader {
 public:
  EntityReader(GroupInput& input, PolylineOutput& output) : input_(input), output_(output) {
    layer_.reserve(GroupInput::kMaxLine);
  }

  EntityReadFailure run();

 private:
  // Each returns false when the drawing is found wrong; failure_ then says where.
  bool take(const Group& group);
  bool take_header_group(const Group& group);
  bool take_entity_group(const Group& group);
  void end_entity();
  // The polyline of the entity begins on its layer; true when its vertices are wanted.
  bool begin_polyline();
  void end_variable();
  void start_entity(std::string_view type);
  bool number(const Group& group, double& value);
  bool flags(const Group& group, int& value);
  bool fail(std::uint64_t line, std::string expected);

  GroupInput& input_;
  PolylineOutput& output_;
  EntityReadFailure failure_;

  bool section_named_next_ = false;  // the group after "0 SECTION" may name the section
  bool in_header_ = false;
  Variable variable_ = Variable::other;
  bool corner_x_seen_ = false, corner_y_seen_ = false;
  double corner_x_ = 0.0, corner_y_ = 0.0;
  // A header variable that tells the encoding ($ACADVER, $DWGCODEPAGE) and the group code of
  // its value; 0 while the variable is another.
  std::string encoding_variable_;
  int encoding_code_ = 0;

  Entity entity_ = Entity::other;
  std::string layer_;  // the entity's first group 8
  bool layer_seen_ = false;
  bool layer_cut_ = false;  // too long to be kept whole: no layer code names it
  int flags_ = 0;
  bool flags_seen_ = false;
  // From the end of a POLYLINE until a group 0 other than VERTEX: its vertices follow.
  bool in_polyline_ = false;
  bool polyline_wanted_ = false;
  // An LWPOLYLINE begins at its first point; a point waits for its y.
  bool lw_begun_ = false;
  bool point_waiting_ = false;
  double x_ = 0.0, y_ = 0.0;
  bool x_seen_ = false, y_seen_ = false;
};

bool EntityReader::fail(std::uint64_t line, std::string expected) {
  failure_ = {true, line, std::move(expected)};
  return false;
}

bool EntityReader::number(const Group& group, double& value) {
  const NumberText read = group.whole() ? parse_number_in_place(group.value()) : NumberText{false, 0.0};
  value = read.value;
  return read.ok || fail(input_.code_line() + 1, "a number as the value of group " + std::to_string(group.code));
}

bool EntityReader::flags(const Group& group, int& value) {
  const IntegerText read = group.whole() ? parse_integer(group.value()) : IntegerText{false, 0};
  value = read.value;
  return read.ok || fail(input_.code_line() + 1, "an integer as the value of group " + std::to_string(group.code));
}

bool EntityReader::begin_polyline() {
  if (!layer_seen_) return output_.begin_polyline(kDefaultLayer);
  return !layer_cut_ && output_.begin_polyline(layer_);
}

void EntityReader::end_variable() {
  if (corner_x_seen_ && corner_y_seen_) {
    if (variable_ == Variable::extmin) output_.corner(false, corner_x_, corner_y_);
    if (variable_ == Variable::extmax) output_.corner(true, corner_x_, corner_y_);
  }
  variable_ = Variable::other;
  corner_x_seen_ = corner_y_seen_ = false;
  encoding_code_ = 0;
}

void EntityReader::end_entity() {
  switch (entity_) {
    case Entity::polyline:
      in_polyline_ = true;
      polyline_wanted_ = false;
      if ((flags_ & kMeshFlags) == 0)
        polyline_wanted_ = begin_polyline();
      break;
    case Entity::vertex:
      if (polyline_wanted_ && (flags_ & kSplineFrameFlag) == 0) output_.vertex(x_, y_);
      break;
    case Entity::lwpolyline:
      if (!lw_begun_) begin_polyline();
      if (point_waiting_ && polyline_wanted_) output_.vertex(x_, 0.0);
      break;
    case Entity::other:
      break;
  }
}

void EntityReader::start_entity(std::string_view type) {
  entity_ = Entity::other;
  layer_seen_ = flags_seen_ = x_seen_ = y_seen_ = false;
  flags_ = 0;
  x_ = y_ = 0.0;
  if (type == "VERTEX") {
    if (in_polyline_) entity_ = Entity::vertex;
    return;
  }
  in_polyline_ = false;
  if (type == "POLYLINE") {
    entity_ = Entity::polyline;
  } else if (type == "LWPOLYLINE") {
    entity_ = Entity::lwpolyline;
    lw_begun_ = point_waiting_ = polyline_wanted_ = false;
  } else if (type == "SECTION") {
    section_named_next_ = true;
  } else if (type == "ENDSEC") {
    in_header_ = false;
  }
}

bool EntityReader::take_header_group(const Group& group) {
  if (group.code == 9) {
    end_variable();
    if (group.value() == "$EXTMIN") variable_ = Variable::extmin;
    if (group.value() == "$EXTMAX") variable_ = Variable::extmax;
    encoding_code_ = encoding_value_code(group.value());
    if (encoding_code_ != 0) encoding_variable_ = group.value();
    return true;
  }
  if (encoding_code_ != 0 && group.code == encoding_code_) {
    output_.encoding_variable(encoding_variable_, group.value());
    encoding_code_ = 0;
    return true;
  }
  if (variable_ == Variable::other) return true;
  if (group.code == 10 && !corner_x_seen_) return corner_x_seen_ = number(group, corner_x_);
  if (group.code == 20 && !corner_y_seen_) return corner_y_seen_ = number(group, corner_y_);
  return true;
}

bool EntityReader::take_entity_group(const Group& group) {
  // Other entities, and the vertices of a polyline that is not wanted, are passed over.
  if (entity_ == Entity::other || (entity_ == Entity::vertex && !polyline_wanted_)) return true;
  // A vertex's own layer does not matter: it belongs to its polyline.
  if (group.code == 8 && entity_ != Entity::vertex) {
    if (layer_seen_) return true;
    if (entity_ == Entity::lwpolyline && lw_begun_)
      return fail(input_.code_line(), "the layer (group 8) before the points of the LWPOLYLINE");
    layer_.assign(group.value());
    layer_seen_ = true;
    layer_cut_ = !group.whole();
    return true;
  }
  if (entity_ == Entity::lwpolyline) {
    if (group.code == 10) {
      if (!lw_begun_) {
        polyline_wanted_ = begin_polyline();
        lw_begun_ = true;
      }
      if (!polyline_wanted_) return true;
      if (point_waiting_) output_.vertex(x_, 0.0);
      point_waiting_ = true;
      return number(group, x_);
    }
    if (group.code == 20 && point_waiting_) {
      point_waiting_ = false;
      double y = 0.0;
      if (!number(group, y)) return false;
      output_.vertex(x_, y);
    }
    return true;
  }
  if (group.code == 70 && entity_ != Entity::other && !flags_seen_) return flags_seen_ = flags(group, flags_);
  if (entity_ == Entity::vertex) {
    if (group.code == 10 && !x_seen_) return x_seen_ = number(group, x_);
    if (group.code == 20 && !y_seen_) return y_seen_ = number(group, y_);
  }
  return true;
}

bool EntityReader::take(const Group& group) {
  if (group.code == 0) {
    end_variable();
    end_entity();
    section_named_next_ = false;
    start_entity(group.value());
    return true;
  }
  if (section_named_next_) {
    section_named_next_ = false;
    if (group.code == 2) {
      in_header_ = group.value() == "HEADER";
      return true;
    }
  }
  // An entity that strays into the header takes its groups too.
  if (in_header_ && !take_header_group(group)) return false;
  return take_entity_group(group);
}

EntityReadFailure EntityReader::run() {
  for (bool first = true;; first = false) {
    const Group group = input_.next();
    switch (group.status) {
      case Group::Status::group:
        break;
      case Group::Status::end:
        if (first) fail(1, "a group code, in a drawing that holds none");
        end_variable();
        end_entity();
        return failure_;
      case Group::Status::code_invalid:
        fail(input_.code_line(), "a group code (an integer)");
        return failure_;
      case Group::Status::value_missing:
        fail(input_.code_line() + 1, "the value of group " + std::to_string(group.code));
        return failure_;
      case Group::Status::binary:
        fail(1, "an ASCII DXF drawing, not a binary DXF file");
        return failure_;
    }
    if (group.code == 0 && group.value() == "EOF") {
      end_variable();
      end_entity();
      return failure_;
    }
    if (!take(group)) return failure_;
  }
}

}  // namespace

EntityReadFailure read_entities(GroupInput& input, PolylineOutput& output) {
  return EntityReader(input, output).run();
}

}  // namespace polydump
