#include "readers/entities/entity_reader.h"

#include <memory>
#include <string_view>

#include "readers/entities/block_entity.h"
#include "readers/entities/curve_decoders.h"
#include "readers/entities/entity_layer.h"
#include "readers/entities/group_values.h"
#include "readers/entities/header_variables.h"
#include "readers/entities/insert_entity.h"
#include "readers/entities/lwpolyline_entity.h"
#include "readers/entities/polyline_entity.h"
#include "readers/entities/polyline_target.h"
#include "readers/entities/vertex_entity.h"
#include "readers/entities/world_geometry.h"

namespace polydump {

// The one pass: it frames the sections, hands the header's groups to the header variables and
// each entity's groups to the decoder of its type, and hands on what they read when the next
// group 0 ends the entity. The layer (8) of every entity it reads itself.
class EntityReader final {
  enum class Entity { other, polyline, vertex, lwpolyline, curve, insert, block };
  enum class Section { other, header, blocks, entities };

 public:
  EntityReader(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options)
      : input_(input), output_(output), world_(options.geometry == Geometry::world),
        kinds_(world_ ? options.kinds : kind_bit(PathKind::polyline)), geometry_(output, options),
        curves_(options.most_curve_values) {
    layer_.name.reserve(GroupInput::kMaxLine);
  }
  // A piece in the ENTITIES section of the drawing that opening reads.
  EntityReader(GroupInput& input, PolylineOutput& output, const EntityReadOptions& options,
               const EntityReader& opening)
      : input_(input), output_(output), world_(opening.world_), kinds_(opening.kinds_),
        geometry_(output, options, opening.geometry_), curves_(options.most_curve_values) {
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
  bool take_entity_group(const Group& group);
  bool take_layer(const Group& group);
  bool end_entity();
  bool end_drawing();
  void start_entity(std::string_view type);
  // Any entity but a VERTEX: out of the reading's loop, which the vertices pass.
  [[gnu::noinline]] void start_other_entity(std::string_view type);
  void enter_section(Section section);
  bool in_entities() const { return section_ == Section::entities; }
  // The groups that matter while the others change nothing, null when every group may: the
  // reading passes over the others without looking at them (see GroupInput::pass_over).
  const GroupCodes* groups_that_matter() const;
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
  HeaderVariables header_{output_};

  Entity entity_ = Entity::other;
  std::uint64_t entity_line_ = 0;  // the line of its group 0
  EntityLayer layer_;
  PolylineTarget target_{output_, world_ ? &geometry_ : nullptr, layer_};
  // The decoders, one of each kind.
  LwpolylineEntity lwpolyline_;
  PolylineEntity polyline_;  // the POLYLINE read last, while its vertices follow
  VertexEntity vertex_{world_};
  // The world geometry's alone.
  CurveDecoders curves_;
  InsertDecoder insert_;
  BlockEntity block_;
};

bool EntityReader::fail(std::uint64_t line, std::string expected) {
  failure_ = {true, line, std::move(expected)};
  return false;
}

bool EntityReader::fail(const EntityReadFailure& failure) {
  failure_ = failure;
  return false;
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
    case Entity::curve: {
      const CurveEntity& curve = curves_.finish();
      if (layer_.drawable && layer_.whole()) {
        geometry_.curve(layer_.drawn_on(), curves_.model_space(), curves_.kind(), curve, entity_line_);
      }
      break;
    }
    case Entity::insert:
      if (!geometry_.insert(insert_.finish(entity_line_, layer_), insert_.model_space())) {
        return fail(geometry_.failure());
      }
      break;
    case Entity::block:
      geometry_.begin_block(block_.name(), block_.name_whole(), block_.base());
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
  start_other_entity(type);
}

void EntityReader::start_other_entity(std::string_view type) {
  polyline_.end_vertices(target_, entity_line_);
  if (type == "POLYLINE") {
    if (!drawn(PathKind::polyline)) return;
    entity_ = Entity::polyline;
    polyline_.start(in_entities());
  } else if (type == "LWPOLYLINE") {
    if (!drawn(PathKind::polyline)) return;
    entity_ = Entity::lwpolyline;
    lwpolyline_.start(in_entities());
  } else if (type == "SECTION") {
    section_named_next_ = true;
  } else if (type == "ENDSEC") {
    enter_section(Section::other);
  } else if (!world_) {
    return;
  } else if (type == "INSERT") {
    entity_ = Entity::insert;
    insert_.start(in_entities());
  } else if (type == "BLOCK" && section_ == Section::blocks) {
    entity_ = Entity::block;
    block_.start();
  } else if (type == "ENDBLK") {
    geometry_.end_block();
  } else if (const std::optional<PathKind> kind = curve_kind(type); kind && drawn(*kind)) {
    if (curves_.start(*kind, in_entities())) entity_ = Entity::curve;
  }
}

bool EntityReader::take_layer(const Group& group) {
  if (layer_.seen) return true;
  if (entity_ == Entity::lwpolyline && lwpolyline_.points_begun())
    return fail(input_.code_line(), "the layer (group 8) before the points of the LWPOLYLINE");
  layer_.name.assign(group.value());
  layer_.seen = true;
  layer_.cut = !group.whole();
  layer_.drawable = world_ && !layer_.cut && (layer_.name == EntityLayer::kDefault || output_.wants(layer_.name));
  return true;
}

bool EntityReader::take_entity_group(const Group& group) {
  // Other entities, and the vertices of a polyline that is not wanted, are passed over. A
  // vertex's own layer does not matter: it belongs to its polyline.
  if (entity_ == Entity::other) return true;
  if (entity_ == Entity::vertex) return !polyline_.vertices_wanted() || vertex_.take(group, values_);
  if (group.code == 8) return take_layer(group);
  switch (entity_) {
    case Entity::lwpolyline:
      return lwpolyline_.take(group, values_, target_);
    case Entity::polyline:
      return polyline_.take(group, values_, target_);
    case Entity::curve:
      return curves_.take(group, values_, layer_.drawable);
    case Entity::insert:
      return insert_.take(group, values_);
    case Entity::block:
      return block_.take(group, values_);
    default:
      return true;
  }
}

bool EntityReader::take(const Group& group) {
  if (group.code == 0) {
    header_.end();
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
  if (section_ == Section::header && !header_.take(group, values_)) return false;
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
  header_.end();
  if (!end_entity()) return false;
  polyline_.end_vertices(target_, entity_line_);
  return !world_ || geometry_.finish() || fail(geometry_.failure());
}

EntityReading::Stop EntityReader::end_of_input() {
  if (input_.range_ended()) {
    // The group 0 after the range ends what stands open before it, as it would here.
    header_.end();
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
