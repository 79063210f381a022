// Module.trijetPage: the functions the module imports (page_contract.h: its pageX calls x), each
// from the part of the page that owns it. tests/web/unit holds this to the contract.
import { draw } from './screen.js';
import { clockSeconds, now, sleep } from './clock.js';
import { tone } from './sound.js';
import { isPractice, playback, playbackStart, played } from './recordings.js';
import { showReplayStatus, showTimeline, takenOverEnded, tookOver } from './replay.js';
import { landed } from './card.js';
import { debriefed } from './debrief.js';
import { noteReplayStatus } from './share.js';

export const trijetPage = {
  draw,
  now,
  sleep,
  tone,
  clockSeconds,
  playback,
  practice: isPractice,
  played,
  timeline: showTimeline,
  replayStatus: (status) => {
    showReplayStatus(status);
    noteReplayStatus(status);  // the frame a link may start at
  },
  takenOver: tookOver,
  takenOverEnded,
  landed,
  debriefed,
  start: playbackStart,
};
