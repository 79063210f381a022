#pragma once
// What this build calls itself in --version and the manual page: the release and, when built from
// a git checkout, its commit ("0.1.0 (86003d0)"). The build writes the definition, so that only it
// changes with the commit.
namespace trijet {

const char* versionText();

}  // namespace trijet
