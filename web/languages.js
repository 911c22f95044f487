// The browser's languages, in its order of preference, as the program and
// numbrio-report take the languages of messages: LANGUAGE, parted by colons.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var tags = typeof navigator === 'object' ? (navigator.languages || [navigator.language]) : [];
  var languages = tags.filter(function (tag) { return !!tag; }).map(function (tag) { return tag.replace('-', '_'); });
  if (languages.length > 0 && ENV['LANGUAGE'] === undefined)
    ENV['LANGUAGE'] = languages.join(':');
});
