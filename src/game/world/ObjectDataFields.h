#pragma once
// Binds a saved identity (`Info`) in a scene file: {"id": ..., "type": ..., "lv": ..., "visualChosen": ...}.
#include "app/ObjectData.h"
#include "engine/FieldBinder.h"

namespace Halvane::Brumalo {

struct ObjectDataFields {
    Tesk::ObjectData& data;

    void Bind(engine::FieldBinder& b) {
        b.Field("id", data.id);
        b.Field("type", data.type);
        b.Field("lv", data.lv);
        b.Field("visualChosen", data.visualChosen);
    }
    // b.Field needs an lvalue; this keeps call sites to one line.
    static void Bind(engine::FieldBinder& b, const char* name, Tesk::ObjectData& data) {
        ObjectDataFields fields{data};
        b.Field(name, fields);
    }
};

}  // namespace Halvane::Brumalo
