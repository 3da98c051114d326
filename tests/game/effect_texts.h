// Description texts of quiet effects for the worlds the game tests build: an
// impact per name whose one emitter "e_<name>" stays where it starts, and
// emitters by name.
#pragma once

#include <string>

// Members of an emitter that lasts ten seconds.
inline const char* const k_lastingEmitter = "float life = 10.0; float rate = 1.0;";

inline std::string EmitterText(const std::string& name, const std::string& members)
{
    return "struct emitter = { string name = \"" + name + "\"; " + members + " }\n";
}

// An impact per name, each with the still emitter "e_<name>".
template <class Names>
std::string ImpactTexts(const Names& names)
{
    std::string text;
    for (const std::string name : names)
        text += "struct impact = {\n    string name = \"" + name +
                "\";\n    string sound = \"none\";\n    struct emitter = { string name = \"e_" + name +
                "\"; vec3 dir = (90.0, 0.0, 0.0); float speed = 0.0; }\n}\n";
    return text;
}

// The lasting emitters "e_<name>" the impacts of ImpactTexts(names) start.
template <class Names>
std::string ImpactEmitterTexts(const Names& names)
{
    std::string text;
    for (const std::string name : names) text += EmitterText("e_" + name, k_lastingEmitter);
    return text;
}
