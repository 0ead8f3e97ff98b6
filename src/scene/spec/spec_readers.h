#pragma once

#include <string>

#include "scene/keyword_tables.h"

namespace glowmere {

struct MeshNodeData;
struct EnvProbeData;
struct EyeData;
struct SpotLightData;
struct PointLightData;
struct WaterData;

// Readers of the node kinds' spec files. Each fills its kind object from the file and, where the
// kind has one, makes its view and registers it with theWorld. False when the object is null, the
// file cannot be opened ("no such file" is shown), or the view or mesh cannot be made.
bool readMeshSpec(const std::string& path, MeshNodeData* data);
bool readEnvSpec(const std::string& path, EnvProbeData* data);
bool readEyeSpec(const std::string& path, EyeData* data);
bool readLightSpec(const std::string& path, SpotLightData* data);
bool readPointLightSpec(const std::string& path, PointLightData* data);
bool readWaterSpec(const std::string& path, WaterData* data);

// The tables each reader reads its file kind with.
SpecFileTables meshSpecTables();
SpecFileTables envSpecTables();
SpecFileTables eyeSpecTables();
SpecFileTables lightSpecTables();
SpecFileTables pointLightSpecTables();
SpecFileTables waterSpecTables();

}  // namespace glowmere
