#include "readers/entities/entity_reader.h"

#include <memory>
#include <string_view>

#include "readers/entities/arc_entity.h"
#include "readers/entities/ellipse_entity.h"
#include "readers/entities/hatch_entity.h"
#include "readers/entities/group_values.h"
#include "readers/entities/line_entity.h"
#include "readers/entities/lwpolyline_entity.h"
#include "readers/entities/point_entity.h"
#include "readers/entities/polyline_entity.h"
#include "readers/entities/polyline_target.h"
#include "readers/entities/spline_entity.h"
#include "readers/entities/vertex_entity.h"
#include "readers/entities/world_geometry.h"
#include "text/text_encoding.h"

namespace polydump {
namespace {

enum class Entity { other, polyline, vertex, lwpolyline, curve, insert, block };
enum class Variable { other, extmin, extmax };
enum class Section { other, header, blocks, entities };

// The groups of which the world geometry takes an entity's first, a bit each.
constexpr std::uint32_t first_group_bit(int code) {
  switch (code) {
    case 2: return 1u << 0;
    case 10: return 1u << 1;
    case 20: return 1u << 2;
    case 30: return 1u << 3;
    case 41: return 1u << 5;
    case 42: return 1u << 6;
    case 43: return 1u << 7;
    case 44: return 1u << 8;
    case 45: return 1u << 9;
    case 50: return 1u << 10;
    case 67: return 1u << 11;
    case 70: return 1u << 12;
    case 71: return 1u << 13;
    case 210: return 1u << 14;
    case 220: return 1u << 15;
    case 230: return 1u << 16;
    default: return 0;
  }
}

}  // namespace

// The decoders of the entities drawn as point lists of their own, one of each kind.
struct CurveDecoders {
  LineEntity line;
  ArcEntity arc{false};
  ArcEntity circle{true};
  EllipseEntity ellipse;
  SplineEntity spline;
  HatchEntity hatch;
  PointEntity point;

  CurveEntity* of(PathKind kind) {
    switch (kind) {
      case PathKind::line: return &line;
      case PathKind::arc: return &arc;
      case PathKind::circle: return &circle;
      case PathKind::ellipse: return &ellipse;
      case PathKind::spline: return &spline;
      case PathKind::hatch: return &hatch;
      case PathKind::point: return &point;
      default: return nullptr;
    }
  }
};

// The state of the one pass: where the groups stand and what the entity or header variable
// being read has given so far. Everything is decided when the next group 0 (or 9) ends it.
class EntityReader final {
 public:
  EntityReader(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options)
      : input_(input), output_(output), world_(options.geometry == Geometry::world),
        kinds_(world_ ? options.kinds : kind_bit(PathKind::polyline)), geometry_(output, options) {
    layer_.name.reserve(GroupInput::kMaxLine);
  }
  // A piece in the ENTITIES section of the drawing that opening reads.
  EntityReader(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options,
               const EntityReader& opening)
      : input_(input), output_(output), world_(opening.world_), kinds_(opening.kinds_),
        geometry_(output, options, opening.geometry_) {
    layer_.name.reserve(GroupInput::kMaxLine);
    section_ = Section::entities;
    piece_ = true;
  }

  EntityReading::Stop read();
  // The group whose value lay beyond the range, once the range goes on.
  Group resume() {
    value_waiting_ = false;
    return input_.resume();
  }
  // Where read() stops without a group: at the end of the input or its range, or at a place
  // that is no group. Out of the reading's loop, which every group passes.
  [[gnu::noinline]] EntityReading::Stop no_group(const Group& group);
  EntityReading::Stop end_of_input();
  bool ready_for_pieces() const { return section_ == Section::entities && (!world_ || geometry_.ready_for_pieces()); }
  void read_alone() {
    piece_ = false;
    section_left_ = false;
  }
  const EntityReadFailure& failure() const { return failure_; }

 private:
  // Each returns false when the drawing is found wrong; failure_ then says where. take() also
  // when a piece leaves the ENTITIES section.
  bool take(const Group& group);
  bool take_header_group(const Group& group);
  bool take_entity_group(const Group& group);
  bool take_insert_group(const Group& group);
  bool take_block_group(const Group& group);
  // Groups that several entities share: group 67 of the ENTITIES section, the extrusion, and
  // the first of a number's group.
  bool take_space(const Group& group);
  bool take_extrusion(const Group& group, Vector3& extrusion);
  bool first_number(const Group& group, double& value) { return !first(group.code) || values_.number(group, value); }
  bool end_entity();
  bool end_drawing();
  void end_variable();
  void start_entity(std::string_view type);
  void enter_section(Section section);
  bool model_space() const { return section_ == Section::entities && !paper_space_; }
  // The groups that matter while the others change nothing, null when every group may: the
  // reading passes over the others without looking at them (see GroupInput::pass_over).
  const GroupCodes* groups_that_matter() const;
  bool first(int code);
  bool drawn(PathKind kind) const { return (kinds_ & kind_bit(kind)) != 0; }
  bool fail(std::uint64_t line, std::string expected);
  bool fail(const EntityReadFailure& failure);

  GroupInput& input_;
  PolylineOutput& output_;
  const bool world_;
  const PathKinds kinds_;  // those drawn: polylines alone in the stored geometry
  WorldGeometry geometry_;
  EntityReadFailure failure_;
  GroupValues values_{input_, failure_};
  bool value_waiting_ = false;  // a group's value lay beyond the range's end
  // A piece read beside others stops where it leaves the ENTITIES section, whose state the
  // pieces after it assume; read alone, it goes on.
  bool piece_ = false;
  bool section_left_ = false;

  bool section_named_next_ = false;  // the group after "0 SECTION" may name the section
  Section section_ = Section::other;
  Variable variable_ = Variable::other;
  bool corner_x_seen_ = false, corner_y_seen_ = false;
  double corner_x_ = 0.0, corner_y_ = 0.0;
  // A header variable that tells the encoding ($ACADVER, $DWGCODEPAGE) and the group code of
  // its value; 0 while the variable is another.
  std::string encoding_variable_;
  int encoding_code_ = 0;

  Entity entity_ = Entity::other;
  std::uint64_t entity_line_ = 0;  // the line of its group 0
  EntityLayer layer_;
  PolylineTarget target_{output_, world_ ? &geometry_ : nullptr, layer_};

  // What the world geometry reads besides.
  std::uint32_t firsts_seen_ = 0;  // first_group_bit of the entity's groups met
  bool paper_space_ = false;       // group 67 of an entity of the ENTITIES section
  LwpolylineEntity lwpolyline_;
  PolylineEntity polyline_;  // the POLYLINE read last, while its vertices follow
  VertexEntity vertex_{world_};
  CurveDecoders decoders_;
  CurveEntity* curve_ = nullptr;  // the decoder of an entity drawn as a curve
  PathKind curve_kind_ = PathKind::line;
  InsertEntity insert_;
  std::string block_name_;
  bool block_name_whole_ = true;
  Vector3 block_base_;
};

bool EntityReader::fail(std::uint64_t line, std::string expected) {
  failure_ = {true, line, std::move(expected)};
  return false;
}

bool EntityReader::fail(const EntityReadFailure& failure) {
  failure_ = failure;
  return false;
}

bool EntityReader::first(int code) {
  const std::uint32_t bit = first_group_bit(code);
  if ((firsts_seen_ & bit) != 0) return false;
  firsts_seen_ |= bit;
  return true;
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

bool EntityReader::end_entity() {
  switch (entity_) {
    case Entity::polyline:
      polyline_.finish(target_);
      break;
    case Entity::vertex:
      if (polyline_.vertices_wanted() && vertex_.on_line()) target_.vertex(vertex_.vertex());
      break;
    case Entity::lwpolyline:
      if (!lwpolyline_.finish(target_, entity_line_)) return fail(geometry_.failure());
      break;
    case Entity::curve:
      curve_->finish();
      if (layer_.drawable && layer_.whole()) {
        geometry_.curve(layer_.drawn_on(), model_space(), curve_kind_, *curve_, entity_line_);
      }
      break;
    case Entity::insert:
      insert_.line = entity_line_;
      insert_.layer = layer_.drawn_on();
      insert_.layer_whole = layer_.whole();
      if (!geometry_.insert(insert_, model_space())) return fail(geometry_.failure());
      break;
    case Entity::block:
      geometry_.begin_block(block_name_, block_name_whole_, block_base_);
      break;
    case Entity::other:
      break;
  }
  return true;
}

void EntityReader::enter_section(Section section) {
  if (world_ && section_ == Section::blocks && section != Section::blocks) geometry_.end_blocks_section();
  section_ = section;
  if (piece_ && section != Section::entities) section_left_ = true;
}

void EntityReader::start_entity(std::string_view type) {
  entity_ = Entity::other;
  entity_line_ = input_.code_line();
  layer_.seen = false;
  layer_.drawable = world_;
  if (type == "VERTEX") {
    if (!polyline_.vertices_follow()) return;
    entity_ = Entity::vertex;
    vertex_.start(polyline_.three_d());
    return;
  }
  polyline_.end_vertices(target_, entity_line_);
  firsts_seen_ = 0;
  paper_space_ = false;
  if (type == "POLYLINE") {
    if (!drawn(PathKind::polyline)) return;
    entity_ = Entity::polyline;
    polyline_.start(section_ == Section::entities);
  } else if (type == "LWPOLYLINE") {
    if (!drawn(PathKind::polyline)) return;
    entity_ = Entity::lwpolyline;
    lwpolyline_.start(section_ == Section::entities);
  } else if (type == "SECTION") {
    section_named_next_ = true;
  } else if (type == "ENDSEC") {
    enter_section(Section::other);
  } else if (!world_) {
    return;
  } else if (type == "INSERT") {
    entity_ = Entity::insert;
    insert_ = {};
  } else if (type == "BLOCK" && section_ == Section::blocks) {
    entity_ = Entity::block;
    block_name_.clear();
    block_name_whole_ = true;
    block_base_ = {};
  } else if (type == "ENDBLK") {
    geometry_.end_block();
  } else if (const std::optional<PathKind> kind = curve_kind(type); kind && drawn(*kind)) {
    curve_ = decoders_.of(*kind);
    if (curve_ == nullptr) return;
    entity_ = Entity::curve;
    curve_kind_ = *kind;
    curve_->start();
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
  if (group.code == 10 && !corner_x_seen_) return corner_x_seen_ = values_.number(group, corner_x_);
  if (group.code == 20 && !corner_y_seen_) return corner_y_seen_ = values_.number(group, corner_y_);
  return true;
}

bool EntityReader::take_space(const Group& group) {
  if (section_ != Section::entities || !first(67)) return true;
  int space = 0;
  if (!values_.integer(group, space)) return false;
  paper_space_ = space != 0;
  return true;
}

bool EntityReader::take_extrusion(const Group& group, Vector3& extrusion) {
  switch (group.code) {
    case 210: return first_number(group, extrusion.x);
    case 220: return first_number(group, extrusion.y);
    case 230: return first_number(group, extrusion.z);
    default: return true;
  }
}

bool EntityReader::take_insert_group(const Group& group) {
  switch (group.code) {
    case 2:
      if (first(2)) {
        insert_.block = group.value();
        insert_.block_whole = group.whole();
      }
      return true;
    case 10: return first_number(group, insert_.point.x);
    case 20: return first_number(group, insert_.point.y);
    case 30: return first_number(group, insert_.point.z);
    case 41: return first_number(group, insert_.scale.x);
    case 42: return first_number(group, insert_.scale.y);
    case 43: return first_number(group, insert_.scale.z);
    case 44: return first_number(group, insert_.column_spacing);
    case 45: return first_number(group, insert_.row_spacing);
    case 50: return first_number(group, insert_.rotation_degrees);
    case 67: return take_space(group);
    case 70: return !first(70) || values_.integer(group, insert_.columns);
    case 71: return !first(71) || values_.integer(group, insert_.rows);
    default: return take_extrusion(group, insert_.extrusion);
  }
}

bool EntityReader::take_block_group(const Group& group) {
  switch (group.code) {
    case 2:
      if (first(2)) {
        block_name_ = group.value();
        block_name_whole_ = group.whole();
      }
      return true;
    case 10: return first_number(group, block_base_.x);
    case 20: return first_number(group, block_base_.y);
    case 30: return first_number(group, block_base_.z);
    default: return true;
  }
}

bool EntityReader::take_entity_group(const Group& group) {
  // Other entities, and the vertices of a polyline that is not wanted, are passed over. A
  // vertex's own layer does not matter: it belongs to its polyline.
  if (entity_ == Entity::other) return true;
  if (entity_ == Entity::vertex) return !polyline_.vertices_wanted() || vertex_.take(group, values_);
  if (group.code == 8) {
    if (layer_.seen) return true;
    if (entity_ == Entity::lwpolyline && lwpolyline_.points_begun())
      return fail(input_.code_line(), "the layer (group 8) before the points of the LWPOLYLINE");
    layer_.name.assign(group.value());
    layer_.seen = true;
    layer_.cut = !group.whole();
    layer_.drawable = world_ && !layer_.cut && (layer_.name == EntityLayer::kDefault || output_.wants(layer_.name));
    return true;
  }
  switch (entity_) {
    case Entity::lwpolyline:
      return lwpolyline_.take(group, values_, target_);
    case Entity::polyline:
      return polyline_.take(group, values_, target_);
    case Entity::curve:
      if (group.code == 67) return take_space(group);
      return !layer_.drawable || curve_->take(group, values_);
    case Entity::insert:
      return take_insert_group(group);
    case Entity::block:
      return take_block_group(group);
    default:
      return true;
  }
}

bool EntityReader::take(const Group& group) {
  if (group.code == 0) {
    end_variable();
    if (!end_entity()) return false;
    section_named_next_ = false;
    start_entity(group.value());
    return !section_left_;
  }
  if (section_named_next_) {
    section_named_next_ = false;
    if (group.code == 2) {
      const std::string_view name = group.value();
      enter_section(name == "HEADER"     ? Section::header
                    : name == "BLOCKS"   ? Section::blocks
                    : name == "ENTITIES" ? Section::entities
                                         : Section::other);
      return !section_left_;
    }
  }
  // An entity that strays into the header takes its groups too.
  if (section_ == Section::header && !take_header_group(group)) return false;
  return take_entity_group(group);
}

const GroupCodes* EntityReader::groups_that_matter() const {
  // An entity not read, the vertex of a polyline not wanted: the next group 0 alone.
  static constexpr GroupCodes kNextEntity{0};
  // An LWPOLYLINE whose points are not wanted still may not name its layer after them.
  static constexpr GroupCodes kLayerOrNextEntity{0, 8};
  // The header's variables are read whatever entity strays into it; a section is named after
  // its group 0.
  if (section_ == Section::header || section_named_next_) return nullptr;
  switch (entity_) {
    case Entity::other:
      return &kNextEntity;
    case Entity::vertex:
      return polyline_.vertices_wanted() ? nullptr : &kNextEntity;
    case Entity::lwpolyline:
      return lwpolyline_.points_passed() && !layer_.drawable ? &kLayerOrNextEntity : nullptr;
    case Entity::curve:
      return layer_.seen && !layer_.drawable ? &kNextEntity : nullptr;
    default:
      return nullptr;
  }
}

bool EntityReader::end_drawing() {
  end_variable();
  if (!end_entity()) return false;
  polyline_.end_vertices(target_, entity_line_);
  return !world_ || geometry_.finish() || fail(geometry_.failure());
}

EntityReading::Stop EntityReader::end_of_input() {
  if (input_.range_ended()) {
    // The group 0 after the range ends what stands open before it, as it would here.
    end_variable();
    if (!end_entity()) return EntityReading::Stop::drawing_end;
    entity_ = Entity::other;
    polyline_.end_vertices(target_, entity_line_);
    return EntityReading::Stop::range_end;
  }
  if (input_.lines_read() == 0) fail(1, "a group code, in a drawing that holds none");
  end_drawing();
  return EntityReading::Stop::drawing_end;
}

EntityReading::Stop EntityReader::no_group(const Group& group) {
  switch (group.status) {
    case Group::Status::end:
      return end_of_input();
    case Group::Status::value_missing:
      if (input_.range_ended()) {
        value_waiting_ = true;
        return EntityReading::Stop::value_beyond_range;
      }
      fail(input_.code_line() + 1, "the value of group " + std::to_string(group.code));
      break;
    case Group::Status::binary:
      fail(1, "an ASCII DXF drawing, not a binary DXF file");
      break;
    default:
      fail(input_.code_line(), "a group code (an integer)");
      break;
  }
  return EntityReading::Stop::drawing_end;
}

EntityReading::Stop EntityReader::read() {
  using Stop = EntityReading::Stop;
  for (;;) {
    const Group group = value_waiting_ ? resume() : input_.next();
    if (group.status != Group::Status::group) return no_group(group);
    if (group.code == 0 && group.value() == "EOF") {
      end_drawing();
      return Stop::drawing_end;
    }
    // A piece that leaves the ENTITIES section stops there, as a failure does.
    if (!take(group)) return section_left_ ? Stop::section_left : Stop::drawing_end;
    if (const GroupCodes* matter = groups_that_matter()) input_.pass_over(*matter);
  }
}

EntityReading::EntityReading(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options)
    : reader_(std::make_unique<EntityReader>(input, output, options)) {}

EntityReading::EntityReading(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options,
                             const EntityReading& opening)
    : reader_(std::make_unique<EntityReader>(input, output, options, *opening.reader_)) {}

EntityReading::~EntityReading() = default;

EntityReading::Stop EntityReading::read() { return reader_->read(); }

bool EntityReading::ready_for_pieces() const { return reader_->ready_for_pieces(); }

void EntityReading::read_alone() { reader_->read_alone(); }

const EntityReadFailure& EntityReading::failure() const { return reader_->failure(); }

EntityReadFailure read_entities(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options) {
  EntityReading reading(input, output, options);
  reading.read();
  return reading.failure();
}

}  // namespace polydump
