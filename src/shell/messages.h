// The interpreter's messages, one table.
#pragma once

// Messages of the interpreter.
enum ShellMessage {
    // Values count up from zero without gaps because they index the Messages table; a new message
    // needs its text at the same position there.
    MsgBadCommand,
    MsgEchoIsOn,
    MsgEchoIsOff,
    MsgFileNotFound,
    MsgLabelNotFound,
    MsgSyntaxError,
    MsgInvalidDirectory,
    MsgUnableToCreateDirectory,
    MsgInvalidPathOrNotEmpty,
    MsgDuplicateOrNotFound,
    MsgCopiedOntoItself,
    MsgFilesCopied,
    MsgPressAnyKey,
    MsgAllFilesDeleted,
    MsgAreYouSure,
    MsgFileCreationError,
    MsgAccessDenied,
    MsgRequiredParameterMissing,
    MsgShellHint,
    MsgNestingTooDeep,
    MsgTerminateBatch,
    MsgPathNotFound,
    MsgInvalidDrive,
    MsgInvalidSwitch,
    MsgInvalidParameter,
    MsgForCannotBeNested,
    MsgMustSpecifyOnOff,
    MsgNoPath,
    MsgActiveCodePage,
    MsgInvalidCodePage,
    MsgCurrentDate,
    MsgEnterNewDate,
    MsgCurrentTime,
    MsgEnterNewTime,
    MsgClockNotOurs,
    MsgCannotCtty,
    MsgVersion,
    // This is no message but the size of the table, and it must stay last to equal the number of
    // messages before it.
    MsgCount
};

// Text of a message.
const char* MessageText(ShellMessage message);
