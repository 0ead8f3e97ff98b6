#!/usr/bin/env python3
"""Compiles every entry point of every shader file the way the program does (HLSL shader model 5
through glslang's HLSL front end to SPIR-V, then SPIRV-Cross to GLSL 4.50), recompiles the GLSL,
and checks each file's contract:

- constant buffers hold only float4 and row_major float4x4 members and have the byte size that the
  effect uploads at that register;
- textures and samplers are read only at registers the effect binds for that stage;
- vertex inputs are elements of the effect's input layout, with the layout's component type;
- every input of a geometry or pixel shader is an output of the stage before it, by semantic.

Usage: check_shaders.py <shader folder> <scratch folder>
"""

import concurrent.futures
import json
import os
import re
import struct
import subprocess
import sys

GLSLANG = "glslangValidator"
SPIRV_CROSS = "spirv-cross"

# The options the program's compiler uses: HLSL I/O mapping, semantics kept on every input and
# output, SV_Position.w as in D3D, and the register classes shifted apart (t# 0+, s# 100+, b# 200+).
HLSL_OPTIONS = ["-D", "-V", "--hlsl-iomap", "-fhlsl_functionality1", "--hlsl-dx-position-w",
                "--hlsl-offsets", "--stb", "0", "--ssb", "100", "--scb", "200"]
SAMPLER_BASE = 100
CBUFFER_BASE = 200

QUAD = {"POSITION0": "float", "TEXCOORD0": "float"}
MESH = {"POSITION0": "float", "NORMAL0": "float", "TEXCOORD0": "float", "TANGENT0": "float",
        "BINORMAL0": "float"}
CUBE_FACE = {"POSITION0": "float", "TEXCOORD0": "float", "TEXCOORD1": "float", "TEXCOORD2": "float",
             "BLENDINDICES0": "uint"}
SPRITE = {"POSITION0": "float", "POSITION1": "float", "PSIZE0": "float", "POSITION2": "float",
          "POSITION3": "float"}
NO_INPUT = {}

STANDARD_BUFFERS = {0: 16, 1: 528, 2: 96}


def stage(kind, layout=None, cbuffers=None, textures=(), samplers=()):
    return {"kind": kind, "layout": layout, "cbuffers": cbuffers or {}, "textures": set(textures),
            "samplers": set(samplers)}


# Per file: its entry points (stage, input layout, constant buffers by register with byte size,
# the texture and sampler registers the effect binds for that entry), and the pipelines drawn.
FILES = {
    "PostTone.fx": {
        "entries": {
            "VS": stage("vert", QUAD),
            "ApplyVS": stage("vert", QUAD, textures=[1], samplers=[0, 1]),
            "ReducePS": stage("frag", textures=[0, 1], samplers=[0, 1]),
            "ApplyPS": stage("frag", textures=[0, 1], samplers=[0, 1]),
            "FirstReducePS": stage("frag", textures=[0], samplers=[0, 1]),
        },
        "pipelines": [["VS", "FirstReducePS"], ["VS", "ReducePS"], ["ApplyVS", "ApplyPS"]],
    },
    "PostGenVSM.fx": {
        "entries": {
            "VS": stage("vert", QUAD),
            "FirstPS": stage("frag", cbuffers={0: 16}, textures=[0], samplers=[0, 1]),
            "SecondPS": stage("frag", cbuffers={0: 16}, textures=[1], samplers=[0, 1]),
        },
        "pipelines": [["VS", "FirstPS"], ["VS", "SecondPS"]],
    },
    "PostGenVSMCM.fx": {
        "entries": {
            "VS": stage("vert", CUBE_FACE),
            "GS": stage("geom"),
            "FirstPS": stage("frag", cbuffers={0: 32}, textures=[0], samplers=[0, 1]),
            "SecondPS": stage("frag", cbuffers={0: 32}, textures=[1], samplers=[0, 1]),
        },
        "pipelines": [["VS", "GS", "FirstPS"], ["VS", "GS", "SecondPS"]],
    },
    "PostAmbientGlow.fx": {
        "entries": {
            "VS": stage("vert", QUAD, cbuffers={0: 80}),
            "PS": stage("frag", textures=[0, 1, 5], samplers=[0, 1]),
            "ApplyPS": stage("frag", textures=[2, 3, 4], samplers=[0, 1]),
        },
        "pipelines": [["VS", "PS"], ["VS", "ApplyPS"]],
    },
    "PostShadow.fx": {
        "entries": {
            "VS": stage("vert", QUAD, cbuffers={0: 176}),
            "PS": stage("frag", cbuffers={0: 176}, textures=range(11), samplers=[0, 1, 2]),
        },
        "pipelines": [["VS", "PS"]],
    },
    "PostShadowCM.fx": {
        "entries": {
            "VS": stage("vert", QUAD, cbuffers={0: 48}),
            "PS": stage("frag", cbuffers={0: 48}, textures=range(11), samplers=[0, 1, 2]),
        },
        "pipelines": [["VS", "PS"]],
    },
    "PostReduce.fx": {
        "entries": {
            "VS": stage("vert", QUAD),
            "PS": stage("frag", textures=[0, 1, 2, 3], samplers=[0, 1]),
        },
        "pipelines": [["VS", "PS"]],
    },
    "PostBlurGlow.fx": {
        "entries": {
            "VS": stage("vert", QUAD),
            "HorizontalPS": stage("frag", textures=[0, 1], samplers=[0]),
            "VerticalPS": stage("frag", textures=[0, 1], samplers=[0]),
        },
        "pipelines": [["VS", "HorizontalPS"], ["VS", "VerticalPS"]],
    },
    "PostLight.fx": {
        "entries": {
            "VS": stage("vert", QUAD),
            "PS": stage("frag", cbuffers={0: 16}, textures=[0], samplers=[0, 1]),
            # s0 is not set by this pass: whatever an earlier pass left there must not be read.
            "PS_REDUCE": stage("frag", cbuffers={0: 16}, textures=[0], samplers=[1]),
        },
        "pipelines": [["VS", "PS"], ["VS", "PS_REDUCE"]],
    },
    "StandardGeometry.fx": {
        "entries": {
            "VS": stage("vert", MESH, cbuffers=STANDARD_BUFFERS),
            "VS_CM": stage("vert", MESH, cbuffers=STANDARD_BUFFERS),
            "GS_CM": stage("geom", cbuffers=STANDARD_BUFFERS),
            # One cube face per draw: bound with the pixel stage of cube mode.
            "VS_FACE": stage("vert", MESH, cbuffers=STANDARD_BUFFERS),
            # In cube mode the pixel stage gets only the object buffer.
            "PS": stage("frag", cbuffers={2: 96}, textures=[0, 1, 2], samplers=[0, 1]),
            "PS_POSITION": stage("frag", cbuffers={2: 96}, textures=[0, 1, 2], samplers=[0, 1]),
        },
        "pipelines": [["VS", "PS"], ["VS_CM", "GS_CM", "PS"], ["VS_FACE", "PS"], ["VS", "PS_POSITION"],
                      ["VS_CM", "GS_CM", "PS_POSITION"], ["VS_FACE", "PS_POSITION"]],
    },
    "EnvGeometry.fx": {
        "entries": {
            "VS": stage("vert", MESH, cbuffers=STANDARD_BUFFERS),
            "VS_CM": stage("vert", MESH, cbuffers=STANDARD_BUFFERS),
            "GS_CM": stage("geom", cbuffers=STANDARD_BUFFERS),
            # One cube face per draw: bound with the pixel stage of cube mode.
            "VS_FACE": stage("vert", MESH, cbuffers=STANDARD_BUFFERS),
            "PS": stage("frag", cbuffers={2: 96}, textures=[0, 1, 2, 3, 4], samplers=[0, 1]),
            "PS_POSITION": stage("frag", cbuffers={2: 96}, textures=[0, 1, 2], samplers=[0, 1]),
        },
        "pipelines": [["VS", "PS"], ["VS_CM", "GS_CM", "PS"], ["VS_FACE", "PS"], ["VS", "PS_POSITION"],
                      ["VS_CM", "GS_CM", "PS_POSITION"], ["VS_FACE", "PS_POSITION"]],
    },
    "Water.fx": {
        "entries": {
            "VS": stage("vert", MESH, cbuffers={0: 128, 1: 480}),
            "VS_CM": stage("vert", MESH, cbuffers={0: 128, 1: 480}),
            # The water binds nothing to the geometry stage: it reads the buffers of the standard
            # or environment geometry effect applied before it in the same cube pass.
            "GS_CM": stage("geom", cbuffers=STANDARD_BUFFERS),
            "PS": stage("frag", cbuffers={0: 128, 1: 480}, textures=[0, 1, 2, 3], samplers=[0, 1]),
            "PS_POSITION": stage("frag", cbuffers={0: 128, 1: 480}, textures=[0, 1, 2, 3], samplers=[0, 1]),
        },
        "pipelines": [["VS", "PS"], ["VS_CM", "GS_CM", "PS"], ["VS", "PS_POSITION"], ["VS_CM", "GS_CM", "PS_POSITION"]],
    },
    "Sprite.fx": {
        "entries": {
            "VS": stage("vert", SPRITE),
            "GS_LENSFLARE": stage("geom", cbuffers={0: 192, 1: 16, 2: 16}),
            "PS": stage("frag", textures=[0], samplers=[0]),
        },
        "pipelines": [["VS", "GS_LENSFLARE", "PS"]],
    },
    "LpvInjectColor.fx": {
        "entries": {
            "VS": stage("vert", NO_INPUT, cbuffers={0: 48}, textures=range(16), samplers=range(16)),
            "GS": stage("geom", cbuffers={0: 48}),
            "PS": stage("frag", cbuffers={0: 48}, textures=range(16), samplers=range(16)),
        },
        "pipelines": [["VS", "GS", "PS"]],
    },
    "LpvInjectGeom.fx": {
        "entries": {
            "VS": stage("vert", NO_INPUT, cbuffers={0: 64}, textures=range(16), samplers=range(16)),
            "GS": stage("geom", cbuffers={0: 64}),
            "PS": stage("frag", cbuffers={0: 64}, textures=range(16), samplers=range(16)),
        },
        "pipelines": [["VS", "GS", "PS"]],
    },
    "LpvPropagation.fx": {
        "entries": {
            "VS": stage("vert", QUAD, cbuffers={0: 32}),
            "GS": stage("geom", cbuffers={0: 32}),
            "PS": stage("frag", cbuffers={0: 32}, textures=range(16), samplers=range(16)),
        },
        "pipelines": [["VS", "GS", "PS"]],
    },
    "LpvRender.fx": {
        "entries": {
            "VS": stage("vert", QUAD, cbuffers={0: 48}),
            "PS": stage("frag", cbuffers={0: 48}, textures=range(16), samplers=range(16)),
        },
        "pipelines": [["VS", "PS"]],
    },
}

# SPIR-V opcodes and enumerants read below.
OP_NAME, OP_TYPE_INT, OP_TYPE_FLOAT, OP_TYPE_VECTOR = 5, 21, 22, 23
OP_TYPE_ARRAY, OP_TYPE_POINTER, OP_VARIABLE, OP_DECORATE, OP_DECORATE_STRING = 28, 32, 59, 71, 5632
DECORATION_BUILTIN, DECORATION_BINDING, DECORATION_SEMANTIC = 11, 33, 5635
STORAGE_INPUT, STORAGE_OUTPUT = 1, 3


def spirv_string(words):
    raw = struct.pack("<%dI" % len(words), *words)
    return raw.split(b"\0", 1)[0].decode()


def read_spirv(path):
    """Stage inputs and outputs (semantic -> component type; built-ins left out) and the binding
    numbers of every decorated variable."""
    with open(path, "rb") as file:
        data = file.read()
    words = struct.unpack("<%dI" % (len(data) // 4), data)
    types, pointers, variables, semantics, builtins, bindings = {}, {}, {}, {}, set(), {}
    i = 5
    while i < len(words):
        count, opcode = words[i] >> 16, words[i] & 0xFFFF
        operands = words[i + 1:i + count]
        if opcode == OP_TYPE_FLOAT:
            types[operands[0]] = "float"
        elif opcode == OP_TYPE_INT:
            types[operands[0]] = "int" if operands[2] else "uint"
        elif opcode in (OP_TYPE_VECTOR, OP_TYPE_ARRAY):
            types[operands[0]] = types.get(operands[1])
        elif opcode == OP_TYPE_POINTER:
            pointers[operands[0]] = operands[2]
        elif opcode == OP_VARIABLE:
            variables[operands[1]] = (operands[2], pointers.get(operands[0]))
        elif opcode == OP_DECORATE and operands[1] == DECORATION_BUILTIN:
            builtins.add(operands[0])
        elif opcode == OP_DECORATE and operands[1] == DECORATION_BINDING:
            bindings[operands[0]] = operands[2]
        elif opcode == OP_DECORATE_STRING and operands[1] == DECORATION_SEMANTIC:
            semantics[operands[0]] = spirv_string(operands[2:])
        i += count
    io = {STORAGE_INPUT: {}, STORAGE_OUTPUT: {}}
    for variable, (storage, pointee) in variables.items():
        if storage in io and variable not in builtins and variable in semantics:
            io[storage][normalize(semantics[variable])] = types.get(pointee)
    return io[STORAGE_INPUT], io[STORAGE_OUTPUT], sorted(bindings.values())


def normalize(semantic):
    semantic = semantic.upper()
    return semantic if semantic[-1:].isdigit() else semantic + "0"


def run(command, log):
    result = subprocess.run(command, capture_output=True, text=True)
    output = (result.stdout + result.stderr).strip()
    if result.returncode != 0:
        log.append("$ " + " ".join(command) + "\n" + output)
        return False
    return True


def check_entry(shaders, scratch, file_name, entry, expected_of, errors):
    path = os.path.join(shaders, file_name)
    base = os.path.join(scratch, file_name.replace(".fx", "") + "_" + entry)
    spv, glsl = base + ".spv", base + "." + expected_of["kind"]
    where = "%s(%s)" % (file_name, entry)
    if not run([GLSLANG] + HLSL_OPTIONS + ["-S", expected_of["kind"], "-e", entry, "-o", spv, path], errors):
        return None
    if not run([SPIRV_CROSS, "--version", "450", "--no-es", spv, "--output", glsl], errors):
        return None
    # The program renumbers bindings per stage; the GLSL compiles with or without them.
    with open(glsl) as file:
        text = file.read()
    text = re.sub(r"binding = \d+, ", "", text)
    text = re.sub(r"layout\(binding = \d+\) ", "", text)
    with open(glsl, "w") as file:
        file.write(text)
    run([GLSLANG, glsl], errors)

    reflection = subprocess.run([SPIRV_CROSS, spv, "--reflect"], capture_output=True, text=True)
    reflected = json.loads(reflection.stdout)
    for ubo in reflected.get("ubos", []):
        register = ubo["binding"] - CBUFFER_BASE
        expected = expected_of["cbuffers"].get(register)
        if expected is None:
            errors.append("%s: constant buffer '%s' at b%d is not bound for this stage" % (where, ubo["name"], register))
        elif ubo["block_size"] != expected:
            errors.append("%s: constant buffer '%s' at b%d is %d bytes, the effect uploads %d"
                          % (where, ubo["name"], register, ubo["block_size"], expected))
        for member in reflected["types"][ubo["type"]]["members"]:
            # HLSL row_major arrives as a SPIR-V column-major matrix, which the reflection does
            # not mark; an HLSL column-major matrix is reflected as "row_major".
            matrix = member["type"] == "mat4" and not member.get("row_major", False)
            if member["type"] != "vec4" and not matrix:
                errors.append("%s: constant buffer '%s' member '%s' is %s%s, not float4 or row_major float4x4"
                              % (where, ubo["name"], member["name"], member["type"],
                                 "" if member["type"] != "mat4" else " (column_major)"))

    inputs, outputs, bindings = read_spirv(spv)
    for binding in bindings:
        if binding >= CBUFFER_BASE:
            continue
        if binding >= SAMPLER_BASE:
            if binding - SAMPLER_BASE not in expected_of["samplers"]:
                errors.append("%s: reads sampler s%d, which is not bound for it" % (where, binding - SAMPLER_BASE))
        elif binding not in expected_of["textures"]:
            errors.append("%s: reads texture t%d, which is not bound for it" % (where, binding))
    if expected_of["layout"] is not None:
        for semantic, component in inputs.items():
            if semantic not in expected_of["layout"]:
                errors.append("%s: vertex input %s is not in the input layout" % (where, semantic))
            elif component != expected_of["layout"][semantic]:
                errors.append("%s: vertex input %s is %s, the layout gives %s"
                              % (where, semantic, component, expected_of["layout"][semantic]))
    return inputs, outputs


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    shaders, scratch = sys.argv[1], sys.argv[2]
    os.makedirs(scratch, exist_ok=True)
    errors = []
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for file_name, contract in FILES.items():
            if not os.path.isfile(os.path.join(shaders, file_name)):
                errors.append("%s: missing" % file_name)
                continue
            for entry, expected_of in contract["entries"].items():
                entry_errors = []
                future = pool.submit(check_entry, shaders, scratch, file_name, entry, expected_of, entry_errors)
                jobs[(file_name, entry)] = (future, entry_errors)
    interfaces = {}
    for key, (future, entry_errors) in jobs.items():
        interfaces[key] = future.result()
        errors.extend(entry_errors)
    for file_name, contract in FILES.items():
        for pipeline in contract["pipelines"]:
            for before, after in zip(pipeline, pipeline[1:]):
                produced = interfaces.get((file_name, before))
                consumed = interfaces.get((file_name, after))
                if produced is None or consumed is None:
                    continue
                for semantic, component in consumed[0].items():
                    if semantic not in produced[1]:
                        errors.append("%s: %s reads %s, which %s does not write"
                                      % (file_name, after, semantic, before))
                    elif produced[1][semantic] != component:
                        errors.append("%s: %s reads %s as %s, %s writes %s"
                                      % (file_name, after, semantic, component, before, produced[1][semantic]))
    for error in errors:
        print(error)
    print("%d entry points checked, %d problems" % (len(jobs), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
