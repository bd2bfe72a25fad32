#pragma once

namespace tractor {

class ScriptRunner;

/// Adds the race commands to a headless script run:
///   drive reference      the reference driver races until the race screen gives way to
///                        its result (or the race is left)
///   expect-text PATH TEXT  the text field at PATH reads TEXT (the rest of the line);
///                        PATH starts with a screen on the root clip, e.g. interfata.time
void addRaceScriptCommands(ScriptRunner& runner);

}  // namespace tractor
